// Questions in the tool window answered by script: only the open question's
// own buttons answer it, one question at a time, each traced.
#include "tests/editor/level_data_fixture.h"

namespace {

using namespace level_data_test;

TQuestion Ask(const char* Caption, std::vector<std::string>& Answers) {
    return {
        Caption,
        "Text of " + std::string(Caption),
        {{"btnYes", "Yes"}, {"btnNo", "No"}},
        [&Answers, Caption](std::string_view B) { Answers.push_back(Caption + std::string(":") + std::string(B)); }};
}

TEST(Question, ScriptedClicksAnswerTheOpenQuestionInTurn) {
    TScratchDir Dir;
    auto App = MakeApp();
    TSelector& Sel = App->Selector;
    std::vector<std::string> Answers;
    AskQuestion(Sel, Ask("First", Answers));
    AskQuestion(Sel, Ask("Second", Answers));
    const std::vector<std::string> Asked = PlatformTakeTrace();
    ASSERT_EQ(Asked.size(), 2u);
    EXPECT_EQ(Asked[0], "{\"kind\":\"question\",\"detail\":{\"caption\":\"First\",\"text\":\"Text of First\","
                        "\"buttons\":\"btnYes btnNo\"}}");

    // Modal: the panels' controls and foreign buttons do nothing meanwhile.
    Sel.EdtName = "kept";
    SelectorUiAction(App->Game, App->Editor, Sel, "set", "EdtName", "typed");
    SelectorUiAction(App->Game, App->Editor, Sel, "click", "btnCancel", "");
    SelectorUiAction(App->Game, App->Editor, Sel, "click", "Button3", "");
    EXPECT_EQ(Sel.EdtName, "kept");
    EXPECT_FALSE(Sel.DialogOpen);
    EXPECT_TRUE(Answers.empty());
    for (const std::string& Event : PlatformTakeTrace())
        EXPECT_NE(Event.find("a question is open"), std::string::npos) << Event;

    SelectorUiAction(App->Game, App->Editor, Sel, "click", "btnNo", "");
    ASSERT_NE(OpenQuestion(Sel), nullptr);
    EXPECT_EQ(OpenQuestion(Sel)->Caption, "Second");
    SelectorUiAction(App->Game, App->Editor, Sel, "click", "btnYes", "");
    EXPECT_EQ(OpenQuestion(Sel), nullptr);
    EXPECT_EQ(Answers, (std::vector<std::string>{"First:btnNo", "Second:btnYes"}));
    const std::vector<std::string> Answered = PlatformTakeTrace();
    ASSERT_EQ(Answered.size(), 2u);
    EXPECT_EQ(Answered[0], "{\"kind\":\"answer\",\"detail\":{\"caption\":\"First\",\"button\":\"btnNo\"}}");
    EXPECT_FALSE(AnswerQuestion(Sel, "btnYes")); // nothing open any more
}

// The answer may ask the next question: it is shown once this one is closed.
TEST(Question, AnAnswerMayAskAgain) {
    TScratchDir Dir;
    auto App = MakeApp();
    TSelector& Sel = App->Selector;
    std::vector<std::string> Answers;
    AskQuestion(
        Sel, {"Again", "?", {{"btnOnce", "Once"}}, [&](std::string_view) { AskQuestion(Sel, Ask("Next", Answers)); }});
    EXPECT_TRUE(AnswerQuestion(Sel, "btnOnce"));
    ASSERT_NE(OpenQuestion(Sel), nullptr);
    EXPECT_EQ(OpenQuestion(Sel)->Caption, "Next");
}

} // namespace
