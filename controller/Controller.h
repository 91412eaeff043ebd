#pragma once

#include "controller/ControllerIF.h"
#include "core/Run.h"
#include "downloader/DownloaderInterface.h"
#include "message/CloseRequest.h"
#include "message/DeviceNotFound.h"
#include "message/ProgressUpdate.h"
#include "model/ModelInterface.h"
#include "protocol/RunKind.h"
#include "view/ViewInterface.h"

#include <functional>

namespace controller
{
// The hub: every message that another component creates comes here, and the
// Controller decides by its code where it goes next and whether the run is
// over. It also holds the facts that span components, among them the two
// revision numbers whose comparison is the update's verdict.
class Controller : public ControllerIF
{
public:
    Controller() = default;

    void processMessage (const message::BaseMessage& message) override;

    // Exit code of the run: 0 = the last update succeeded or nothing failed,
    // -1 = failure. A run that ends in the middle of an update, or an
    // automatic run that ends without a verdict, updated nothing and so
    // reports failure.
    virtual juce::int32 getResult() const;

    // Called once, after the links are set. `interactiveRun` is 0 for an
    // automatic run; interactiveRunFlag() gives it for a kind of run.
    void start (juce::int32 interactiveRun);

    static constexpr juce::int32 interactiveRunFlag (protocol::RunKind run) noexcept
    {
        return run == protocol::RunKind::automatic ? 0 : 1;
    }

    // The verdict of an UpdateStatus's status.
    static core::Verdict verdictOf (juce::int32 status);

    // `observer` sees each message after the Controller has handled it; for
    // those who measure a run, not for its logic.
    void observe (std::function<void (const message::BaseMessage&)> observer);

    // Called once, when the run closes: by the user, or at the end of an
    // automatic run. What closing means (quitting the program) is the
    // caller's, not the Controller's.
    void whenClosed (std::function<void()> onClosed);

    view::ViewInterface* view = nullptr;
    model::ModelInterface* model = nullptr;
    downloader::DownloaderInterface* downloader = nullptr;

private:
    void handle (const message::BaseMessage& message);
    void closeRequested (const message::CloseRequest& request);
    void close();
    void deviceNotFound (const message::DeviceNotFound& message);
    void deviceFound (const juce::String& deviceName);
    void deviceSelected (const message::BaseMessage& message);
    void revisionReported (juce::int32 svnNumber, juce::int32 source);
    void updateStatus (const message::BaseMessage& message);
    void updateRequested();
    void beginUpdate();
    void showUpdateButton();

    // A revision is "known" by its own flag: a pedal may well report -1.
    struct Revision
    {
        juce::int32 number = -1;
        bool known = false;
    };

    // Where the run is, and its rules: when an update begins, when the run
    // closes, its exit code. Once closed, nothing but a further close
    // request is handled.
    core::Run run { protocol::RunKind::interactive };
    std::function<void (const message::BaseMessage&)> observer;
    std::function<void()> closed;
    Revision deviceSvnNumber;
    Revision imageSvnNumber;
};
} // namespace controller
