/*
 * Builds and runs one update session. The first constructor wraps the port system in a midi::Midi
 * link on the same clock and hands over to the second. The second wires the Model and Downloader
 * to the Controller and passes the options' pedal wait and pedal filters on to the Downloader.
 * startWith must be called once: it gives the Controller its Model, view and Downloader before
 * starting it. The destructor stops the Downloader's thread, then its search.
 */
#include "engine/UpdateSession.h"

#include "midi/Midi.h"

namespace engine
{
UpdateSession::UpdateSession (std::unique_ptr<midi::PortSystem> ports, timing::Clock& clock, const SessionOptions& optionsToUse)
    : UpdateSession (std::make_unique<midi::Midi> (std::move (ports), clock), clock, optionsToUse)
{
}

UpdateSession::UpdateSession (std::shared_ptr<midi::MidiIf> linkToUse, timing::Clock& clock, const SessionOptions& optionsToUse)
    : options (optionsToUse),
      link (std::move (linkToUse)),
      model (&controller, &firmware),
      downloader (&controller, link.get(), options.run, clock)
{
    downloader.setPedalWait (options.pedalWaitMs);
    downloader.lookOnlyAt (options.onlyDevice);
    downloader.lookOnlyAtIdentity (options.onlyIdentity);
}

UpdateSession::~UpdateSession()
{
    stop();
}

void UpdateSession::startWith (std::unique_ptr<view::ViewInterface> viewToShow)
{
    jassert (view == nullptr);
    view = std::move (viewToShow);
    controller.model = &model;
    controller.view = view.get();
    controller.downloader = &downloader;
    controller.start (controller::Controller::interactiveRunFlag (options.run));
}

void UpdateSession::stop()
{
    downloader.stopThread (downloader::Downloader::stopTimeoutMs);
    downloader.stopSearch();
}

std::vector<core::Pedal> UpdateSession::findPedals()
{
    core::PedalScope scope;
    scope.onlyName = options.onlyDevice.toStdString();
    link->findDevice (model.getModelId(), scope);
    // Of the pedals that answered, keeps those the scope's name allows, given the identity the
    // link is tied to; the link is closed right after.
    auto pedals = scope.choosable (link->getAnsweringPedals(), link->getLinkedIdentity());
    link->close();
    return pedals;
}

juce::String UpdateSession::describeMissingSystem()
{
    return link->describeMissingSystem();
}

bool UpdateSession::carriesStandIn() const
{
    return firmware.isStandIn();
}

void UpdateSession::observe (std::function<void (const message::BaseMessage&)> observer)
{
    controller.observe (std::move (observer));
}

void UpdateSession::whenClosed (std::function<void()> onClosed)
{
    controller.whenClosed (std::move (onClosed));
}
} // namespace engine
