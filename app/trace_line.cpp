// The trace: one JSON object per pass, written from the program state at the
// end of the pass. Numbers are exact (shortest round trip), and nothing in a
// line depends on the wall clock, addresses or hash order, so the same input
// gives the same bytes, in orv-sim and in orv alike.
#include "app/shell.h"
#include "services/trace.h"

namespace {

// Writes into the object the caller has open, and opens none itself, so it must run between
// BeginObject and EndObject. The player and each entry of "sprites" go through here and so share
// key names and order.
void SpriteBox(TJsonWriter& J, const TSprite& S) {
    J.Key("x").Num(S.X).Key("y").Num(S.Y).Key("dx").Num(S.Delta_X).Key("dy").Num(S.Delta_Y);
    J.Key("w").Num(S.Width).Key("h").Num(S.Height);
}

// Adds one "editor" key with its own object to the line's open object. Optional parts keep their
// key and hold null when absent, so the set of keys stays the same from pass to pass.
void EditorFields(TJsonWriter& J, const TfOrv& App) {
    const TSelector& Sel = App.Selector;
    J.Key("editor").BeginObject();
    J.Key("selectedRow").Int(Sel.SelectedRow);
    J.Key("mouseX").Int(App.Editor.MouseX).Key("mouseY").Int(App.Editor.MouseY);
    J.Key("mouseOverView").Bool(App.Editor.MouseOverView);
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
    // Once LoadTestLevel has run in a test play, this counts the copy being played, not the list
    // held in TestPlay.Objects.
    J.Key("objects").Int(static_cast<long long>(App.Game.LevelObjects.size()));
    // The key is already written when the layer is tested, so each branch must write exactly one
    // value or the JSON breaks.
    J.Key("preview");
    if (Sel.PreviewLayer) {
        const TFloatRect& R = Sel.PreviewLayer->Location;
        J.BeginArray().Num(R.Left).Num(R.Top).Num(R.Right).Num(R.Bottom).EndArray();
    } else {
        J.Null();
    }
    const TEditHistory& H = App.Editor.History;
    // Done splits the history: steps before it can be undone, the rest redone. With 5 steps and
    // Done at 3 this gives undo 3 and redo 2; Done must not exceed the number of steps.
    J.Key("undo").Int(static_cast<long long>(H.Done)).Key("redo").Int(static_cast<long long>(H.Steps.size() - H.Done));
    J.Key("moving");
    // StartTestPlay clears Active before play begins, so a drag cut short by F7 is not traced as
    // still moving.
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
    J.Key("status").Str(App.Editor.Status);
    J.Key("editStatus").Str(Sel.lblEditStatus);
    // ZoomOut is a divisor and must not be 0: a ZoomOut of 4 is traced as 0.25.
    J.Key("zoom").Num(1.0 / App.Editor.ZoomOut);
    J.Key("cbPaint").Bool(Sel.cbPaint);
    J.Key("selection").BeginArray();
    for (const uint32_t Position : App.Editor.Selection)
        J.Int(Position);
    J.EndArray();
    J.Key("pasting");
    if (App.Editor.Paste.Active)
        J.BeginArray()
            .Int(static_cast<long long>(App.Editor.Paste.Objects.size()))
            .Num(App.Editor.Paste.DX)
            .Num(App.Editor.Paste.DY)
            .EndArray();
    else
        J.Null();
    J.Key("levels").BeginArray();
    for (const TLevelEntry& E : App.Game.Levels)
        J.BeginObject()
            .Key("file")
            .Str(StrView(E.LevelFile))
            .Key("music")
            .Str(StrView(E.MusicFile))
            .Key("time")
            .Int(E.TimeLimit)
            .EndObject();
    J.EndArray();
    J.Key("levelsRow").Int(Sel.lbLevelsRow);
    J.Key("testPlay").Bool(App.TestPlay.On);
    J.EndObject();
}

} // namespace

// Builds the whole line in one pass over the state, in a fixed key order. App is only read, but
// the platform's pending events are taken, so call it once per pass.
std::string TraceLine(const TfOrv& App, int Pass, uint32_t Tick) {
    const TGame& G = App.Game;
    const TSprite& P = G.Player;
    TJsonWriter J;
    J.BeginObject();
    J.Key("pass").Int(Pass).Key("tick").Int(Tick);
    J.Key("mode").Int(G.Mode).Key("step").Bool(App.Loop.StepRan);
    J.Key("player").BeginObject();
    SpriteBox(J, P);
    J.Key("state").Int(P.State).Key("facing").Int(P.Facing).Key("onGround").Bool(App.Play.OnGround);
    J.EndObject();
    J.Key("levelXPos").Int(G.LevelXPos).Key("score").Int(G.Numbers.Score).Key("spirits").Int(G.Numbers.Spirits);
    J.Key("lives").Int(G.Numbers.Lives).Key("time").Int(G.Numbers.Time).Key("ft").Int(G.FT);
    J.Key("menuChoice").Int(App.Loop.MenuChoice).Key("devKeys").Bool(App.Shell.DevKeysEnabled);
    J.Key("sprites").BeginArray();
    for (const TSprite& S : G.Sprites) {
        J.BeginObject().Key("kind").Str(StrView(S.Anim.Name));
        SpriteBox(J, S);
        J.EndObject();
    }
    J.EndArray();
    J.Key("events").BeginArray();
    // Each event is already JSON text, so Raw inserts it as it stands; Str would turn it into a
    // quoted string.
    for (const std::string& Event : PlatformTakeTrace())
        J.Raw(Event);
    J.EndArray();
    // In a test play the mode is no longer gmEditing, hence the second condition. In other modes
    // the "editor" key is missing altogether, not null.
    if (G.Mode == gmEditing || App.TestPlay.On)
        EditorFields(J, App);
    TracePauseMenu(J, App.Shell);
    J.EndObject();
    return J.Text();
}
