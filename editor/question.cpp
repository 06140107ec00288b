// Questions in the tool window: asked by the editor's actions (a file changed
// on disk since it was read...), answered by a click on one of their buttons.
#include "editor/editor.h"

#include "services/trace.h"

namespace {

std::string ButtonNames(const TQuestion& Question) {
    std::string Names;
    for (const TQuestionButton& Button : Question.Buttons)
        Names += (Names.empty() ? "" : " ") + Button.Name;
    return Names;
}

} // namespace

void AskQuestion(TSelector& Selector, TQuestion Question) {
    TraceEvent("question",
               {{"caption", Question.Caption}, {"text", Question.Text}, {"buttons", ButtonNames(Question)}});
    Selector.Questions.push_back(std::move(Question));
}

const TQuestion* OpenQuestion(const TSelector& Selector) {
    return Selector.Questions.empty() ? nullptr : &Selector.Questions.front();
}

bool AnswerQuestion(TSelector& Selector, std::string_view Button) {
    const TQuestion* Open = OpenQuestion(Selector);
    if (!Open)
        return false;
    bool Found = false;
    for (const TQuestionButton& B : Open->Buttons)
        Found |= B.Name == Button;
    if (!Found)
        return false;
    // Closed before the callback runs: it may ask the next question itself.
    TQuestion Answered = std::move(Selector.Questions.front());
    Selector.Questions.erase(Selector.Questions.begin());
    TraceEvent("answer", {{"caption", Answered.Caption}, {"button", Button}});
    if (Answered.Answered)
        Answered.Answered(Button);
    return true;
}
