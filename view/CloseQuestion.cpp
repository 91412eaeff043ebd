#include "view/CloseQuestion.h"

namespace view
{
namespace
{
constexpr int closeAnswer = 1;
constexpr int keepUpdatingAnswer = 0;
} // namespace

const juce::String CloseQuestion::title ("Update running");
const juce::String CloseQuestion::question ("An update is running. If you close now, the pedal stays in boot mode and needs this update again. Close anyway?");
const juce::String CloseQuestion::closeButtonText ("Close");
const juce::String CloseQuestion::keepUpdatingButtonText ("Keep updating");

CloseQuestion::CloseQuestion (juce::DocumentWindow& windowToClose, std::function<void (bool)> onAnswer)
        : juce::AlertWindow (title, question, juce::MessageBoxIconType::QuestionIcon, &windowToClose),
          window (windowToClose)
{
    // Return and Escape both keep the update going: a key pressed out of
    // habit must not leave the pedal half written.
    addButton (closeButtonText, closeAnswer);
    addButton (keepUpdatingButtonText, keepUpdatingAnswer, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    focusKeepUpdatingFirst();

    enterModalState (true,
                     juce::ModalCallbackFunction::create ([answer = std::move (onAnswer)] (int result) { answer (result == closeAnswer); }),
                     false);
}

CloseQuestion::~CloseQuestion() = default;

// The button that holds the keyboard focus takes Return itself, before the
// window's shortcuts: "Keep updating" comes first in the focus order, so that
// the question opens with it focused.
void CloseQuestion::focusKeepUpdatingFirst()
{
    constexpr int afterTheOthers = 2;
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == closeButtonText)
            button->setExplicitFocusOrder (afterTheOthers);
}

bool CloseQuestion::canModalEventBeSentToComponent (const juce::Component* target)
{
    auto* closeButton = window.getCloseButton();
    return target != nullptr && closeButton != nullptr && (target == closeButton || closeButton->isParentOf (target));
}
} // namespace view
