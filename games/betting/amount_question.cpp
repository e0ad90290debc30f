/*
 * Decides what a typed raise sends. ChooseAmount lets amounts within the bounds through untouched
 * and, for the rest, shows the question AmountQuestionFor has filled in; the answer picks between
 * the bound and nothing.
 */
#include "games/betting/amount_question.h"

#include "framework/amount.h"
#include "platform/ui/message_box.h"

namespace betting {

bool AmountQuestionFor(const betmath::Bounds& bounds, const TString& typed, AmountQuestion& question)
{
    switch (betmath::CheckAmount(bounds, typed)) {
    case betmath::Check::kTooSmall:
        question.caption = "Amount too small...";
        question.bound = bounds.minimum;
        question.text = TString("The amount you entered is too small. Would you like to raise a minimum amount of " +
                                ToStd(FormatCents(bounds.minimum, true)) + " instead ?");
        return true;
    case betmath::Check::kTooBig:
        question.caption = "Amount too big...";
        question.bound = bounds.maximum;
        question.text = TString("The amount you entered is too big. Would you like to raise a maximum amount of " +
                                ToStd(FormatCents(bounds.maximum, true)) + " instead ?");
        return true;
    // The question stays untouched here, so its fields mean something only after true.
    default: return false;
    }
}

AmountChoice ChooseAmount(ui::Window* owner, const betmath::Bounds& bounds, const TString& typed)
{
    AmountChoice choice;
    // AmountQuestionFor returns false for an empty text too, so without this test an empty amount
    // would be sent.
    if (typed.empty())
        return choice;
    AmountQuestion question;
    if (!AmountQuestionFor(bounds, typed, question)) {
        choice.send = true;
        choice.text = typed;
        return choice;
    }
    const ui::Answer answer =
        ui::MessageBox(owner, ToStd(question.text), ToStd(question.caption), ui::Buttons::YesNo, ui::Icon::Question);
    if (answer != ui::Answer::Yes)
        return choice;
    choice.send = true;
    // With a minimum of 200 cents and "1" typed, Yes sends the minimum as AmountText writes it,
    // not the typed text.
    choice.text = betmath::AmountText(question.bound);
    return choice;
}

} // namespace betting
