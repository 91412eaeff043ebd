#pragma once

#include "view/CloseQuestion.h"
#include "view/HelpWindow.h"
#include "view/HoverTooltips.h"
#include "view/Updater.h"
#include "view/ViewInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace view
{
// The program's main window and the view's endpoint: a fixed-size document
// window whose content is the update panel. It opens the help window on a
// HelpResponse, asks whether to close on a CloseConfirmationRequest (an
// update is running), passes every other message on to the panel, and turns
// a close request into a CloseRequest to the Controller.
class MainUI : public ViewInterface,
               public juce::DocumentWindow
{
public:
    explicit MainUI (controller::ControllerIF* controllerToUse);
    ~MainUI() override;

    void processMessage (const message::BaseMessage& message) override;

    // For the close button and for the window manager's close request alike.
    void closeButtonPressed() override;

    void activeWindowStatusChanged() override;
    juce::BorderSize<int> getBorderThickness() override;

private:
    void showHelp (const juce::String& text);
    void askBeforeClosing();
    void closeQuestionAnswered (bool close);

    // Also installed as the content with setContentOwned; deleting it here
    // first leaves the window's content pointer nothing to delete.
    std::unique_ptr<Updater> updater;
    std::unique_ptr<HelpWindow> helpWindow;
    // Open while the user has not answered.
    std::unique_ptr<CloseQuestion> closeQuestion;
    HoverTooltips hoverTooltips { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainUI)
};
} // namespace view
