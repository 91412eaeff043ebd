#include "view/MainUI.h"

#include "message/Messages.h"
#include "view/WindowColours.h"
#include "view/WindowLayout.h"

namespace view
{
MainUI::MainUI (controller::ControllerIF* controllerToUse)
        : ViewInterface (controllerToUse),
          juce::DocumentWindow (WindowLayout::windowTitle, windowBackground, juce::DocumentWindow::closeButton, false),
          updater (std::make_unique<Updater> (controllerToUse))
{
    // The border cannot change the size, but it gives the frame its width.
    setResizable (true, false);
    setTitleBarHeight (WindowLayout::titleBarHeight);
    setContentOwned (updater.get(), false);
    // Sized before it is shown, so that the native window is made at its
    // size: under Wine on a loaded machine, a resize right after the window
    // was mapped could lose to the window manager's late answer to the
    // mapping, and the window stayed at the framework's default 128 x 128.
    centreWithSize (WindowLayout::windowWidth, WindowLayout::windowHeight);
    setResizeLimits (WindowLayout::windowWidth, WindowLayout::windowHeight, WindowLayout::windowWidth, WindowLayout::windowHeight);
    // The native window is made only now that the panel has installed the
    // program's look-and-feel, which decides, among others, its shadow.
    addToDesktop();
    setVisible (true);
}

MainUI::~MainUI() = default;

void MainUI::processMessage (const message::BaseMessage& message)
{
    if (message.getCode() == message::MessageCode::helpResponse)
    {
        showHelp (static_cast<const message::HelpResponse&> (message).text);
        return;
    }

    if (message.getCode() == message::MessageCode::closeConfirmationRequest)
    {
        askBeforeClosing();
        return;
    }

    // The update has ended: its verdict, not a question about a running
    // update, is what the user should see.
    if (message.getCode() == message::MessageCode::updateStatus)
    {
        closeQuestion.reset();
        activeWindowStatusChanged();
    }

    // The same object goes on; the panel handles it after what is queued.
    updater->forward (message);
}

void MainUI::showHelp (const juce::String& text)
{
    // The new window is on screen before the old one, shown or hidden, goes.
    helpWindow = std::make_unique<HelpWindow> (text);
}

void MainUI::askBeforeClosing()
{
    if (closeQuestion != nullptr)
        return;

    closeQuestion = std::make_unique<CloseQuestion> (*this, [safeThis = juce::Component::SafePointer<MainUI> (this)] (bool close)
    {
        if (safeThis != nullptr)
            safeThis->closeQuestionAnswered (close);
    });
    activeWindowStatusChanged();
}

void MainUI::closeQuestionAnswered (bool close)
{
    closeQuestion.reset();
    activeWindowStatusChanged();

    if (close)
        controller->post<message::CloseRequest> (message::CloseRequest::Reason::confirmed);
}

// The framework disables the title bar's buttons of a window that is not
// active, and the open question holds the focus. A click on the close button
// would then be lost, or taken only if the window manager's activation of
// the window happened to be handled first: while the question is open, the
// close button stays live.
void MainUI::activeWindowStatusChanged()
{
    DocumentWindow::activeWindowStatusChanged();

    if (auto* close = getCloseButton(); close != nullptr && closeQuestion != nullptr)
        close->setEnabled (true);
}

juce::BorderSize<int> MainUI::getBorderThickness()
{
    return juce::BorderSize<int> (WindowLayout::borderThickness);
}

// Closing again while the question is open is the answer to it.
void MainUI::closeButtonPressed()
{
    controller->post<message::CloseRequest> (closeQuestion != nullptr ? message::CloseRequest::Reason::askedAgain : message::CloseRequest::Reason::asked);
}
} // namespace view
