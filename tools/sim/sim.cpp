// RunSim and the trace: one JSON object per pass, written from the program
// state at the end of the pass. Numbers are exact (shortest round trip), and
// nothing in a line depends on the wall clock, addresses or hash order, so the
// same options give the same bytes.
#include "tools/sim/sim.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/shell.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;

void SpriteBox(TJsonWriter& J, const TSprite& S) {
    J.Key("x").Num(S.X).Key("y").Num(S.Y).Key("dx").Num(S.Delta_X).Key("dy").Num(S.Delta_Y);
    J.Key("w").Num(S.Width).Key("h").Num(S.Height);
}

void EditorFields(TJsonWriter& J, const TfOrv& App) {
    const TSelector& Sel = App.Selector;
    J.Key("editor").BeginObject();
    J.Key("selectedRow").Int(Sel.SelectedRow);
    J.Key("mouseX").Int(App.Editor.MouseX).Key("mouseY").Int(App.Editor.MouseY);
    J.Key("pickedObject").Int(App.Editor.PickedObject);
    J.Key("lblpos").Str(Sel.lblpos);
    J.Key("edtID").Str(Sel.edtID).Key("EdtName").Str(Sel.EdtName);
    J.Key("edtDrawOrder").Str(Sel.edtDrawOrder).Key("edtCollider").Str(Sel.edtCollider);
    J.Key("edtSpecial").Str(Sel.edtSpecial);
    J.Key("edtobjName").Str(Sel.edtobjName).Key("edtobjDrawOrd").Str(Sel.edtobjDrawOrd);
    J.Key("edtObjCollider").Str(Sel.edtObjCollider).Key("edtObjSpecial").Str(Sel.edtObjSpecial);
    J.Key("cbGrid").Bool(Sel.cbGrid);
    J.Key("seXOffset").Int(Sel.seXOffset).Key("SEYOffset").Int(Sel.SEYOffset);
    J.Key("toolWindow").Bool(Sel.Visible);
    J.Key("levelPath").Str(App.Editor.LevelPath);
    J.Key("objects").Int(static_cast<long long>(App.Game.LevelObjects.size()));
    J.Key("preview");
    if (Sel.PreviewLayer) {
        const TFloatRect& R = Sel.PreviewLayer->Location;
        J.BeginArray().Num(R.Left).Num(R.Top).Num(R.Right).Num(R.Bottom).EndArray();
    } else {
        J.Null();
    }
    const TEditHistory& H = App.Editor.History;
    J.Key("undo").Int(static_cast<long long>(H.Done)).Key("redo").Int(static_cast<long long>(H.Steps.size() - H.Done));
    J.Key("moving");
    if (App.Editor.Drag.Active)
        J.BeginArray().Int(App.Editor.Drag.Object).Num(App.Editor.Drag.X1).Num(App.Editor.Drag.Y1).EndArray();
    else
        J.Null();
    J.Key("cbOverview").Bool(Sel.cbOverview);
    J.Key("checks").BeginArray();
    for (const TCheckLine& Line : Sel.lbChecks)
        J.BeginObject().Key("text").Str(Line.Text).Key("object").Int(Line.Object).EndObject();
    J.EndArray();
    J.Key("checkRow").Int(Sel.lbChecksRow);
    J.Key("editStatus").Str(Sel.lblEditStatus);
    J.Key("testPlay").Bool(App.TestPlay.On);
    J.EndObject();
}

bool WantsFrame(const TSimOptions& O, int Pass) {
    if (O.FrameEvery > 0 && Pass % O.FrameEvery == 0)
        return true;
    return std::find(O.FrameAt.begin(), O.FrameAt.end(), Pass) != O.FrameAt.end();
}

bool WriteFrame(const std::string& Dir, int Pass, std::string& Error) {
    const TBitmap32* Image = HeadlessLastImage();
    if (!Image)
        return true; // nothing shown yet
    const std::vector<uint8_t> Png = EncodePng(*Image, true);
    const fs::path Path = fs::path(Dir) / ("frame-" + std::to_string(Pass) + ".png");
    std::ofstream F(Path, std::ios::binary);
    F.write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
    if (!F) {
        Error = "cannot write " + Path.string();
        return false;
    }
    return true;
}

} // namespace

std::string TraceLine(const TfOrv& App) {
    const TGame& G = App.Game;
    const TSprite& P = G.Player;
    TJsonWriter J;
    J.BeginObject();
    J.Key("pass").Int(HeadlessPass()).Key("tick").Int(PlatformTick());
    J.Key("mode").Int(G.Mode).Key("step").Bool(App.Loop.StepRan);
    J.Key("player").BeginObject();
    SpriteBox(J, P);
    J.Key("state").Int(P.State).Key("facing").Int(P.Facing).Key("onGround").Bool(App.Play.OnGround);
    J.EndObject();
    J.Key("levelXPos").Int(G.LevelXPos).Key("score").Int(G.Score).Key("spirits").Int(G.Spirits);
    J.Key("lives").Int(G.Lives).Key("time").Int(G.Time).Key("ft").Int(G.FT);
    J.Key("menuChoice").Int(App.Loop.MenuChoice).Key("devKeys").Bool(App.Shell.DevKeysEnabled);
    J.Key("sprites").BeginArray();
    for (const TSprite& S : G.Sprites) {
        J.BeginObject().Key("kind").Str(StrView(S.Anim.Name));
        SpriteBox(J, S);
        J.EndObject();
    }
    J.EndArray();
    J.Key("events").BeginArray();
    for (const std::string& Event : PlatformTakeTrace())
        J.Raw(Event);
    J.EndArray();
    if (G.Mode == gmEditing || App.TestPlay.On)
        EditorFields(J, App);
    J.EndObject();
    return J.Text();
}

TSimResult RunSim(const TSimOptions& O) {
    TSimResult R;
    THeadlessConfig Config;
    if (!ParseInputScript(O.InputScript, Config.Actions, R.Error)) {
        R.Error = "input script: " + R.Error;
        R.ExitCode = 2;
        return R;
    }
    if (O.Passes < 1) {
        R.Error = "--passes must be 1 or more";
        R.ExitCode = 2;
        return R;
    }
    std::error_code Ec;
    std::string FramesDir;
    if (!O.FramesDir.empty()) {
        FramesDir = fs::absolute(O.FramesDir, Ec).string();
        fs::create_directories(FramesDir, Ec);
        if (Ec) {
            R.Error = "cannot create " + O.FramesDir + ": " + Ec.message();
            R.ExitCode = 2;
            return R;
        }
    }
    const fs::path OldDir = fs::current_path();
    fs::current_path(O.DataDir, Ec);
    if (Ec) {
        R.Error = "cannot enter " + O.DataDir + ": " + Ec.message();
        R.ExitCode = 2;
        return R;
    }

    Config.StartTick = O.StartTick;
    Config.PassMs = O.PassMs;
    Config.Seed = O.Seed;
    Config.Passes = O.Passes;
    HeadlessConfigure(Config);
    UseSettings(O.Settings, O.Settings, {});

    auto App = std::make_unique<TfOrv>();
    std::vector<std::string> Args;
    if (O.Editor)
        Args.push_back("-editor");
    bool FramesOk = true, TraceOk = true;
    R.ExitCode = RunOrv(*App, Args, [&](TfOrv& A) {
        const int Pass = HeadlessPass();
        if (!O.TraceSink)
            R.TraceLines.push_back(TraceLine(A));
        else if (TraceOk && !O.TraceSink(TraceLine(A))) {
            TraceOk = false;
            R.Error = "cannot write the trace at pass " + std::to_string(Pass);
        }
        if (!FramesDir.empty() && FramesOk && WantsFrame(O, Pass))
            FramesOk = WriteFrame(FramesDir, Pass, R.Error);
        if (O.OnPass)
            O.OnPass(A);
    });
    App.reset(); // layers and devices go before the platform state is reused
    fs::current_path(OldDir, Ec);
    if ((!FramesOk || !TraceOk) && R.ExitCode == 0)
        R.ExitCode = 1;
    return R;
}
