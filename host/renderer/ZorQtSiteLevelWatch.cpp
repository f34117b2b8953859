#include "ZorQtSiteLevelWatch.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "ZorSettingEnvironment.h"

namespace {

// A look now and then all the same: a connection replaced by a save or a reload of this process
// is watched from then on.
const int kSafetyLookMs = 2000;

}  // namespace

ZorQtSiteLevelWatch::ZorQtSiteLevelWatch(std::function<void()> iOnPolled, QObject* ipParent)
    : QObject(ipParent), _onPolled(std::move(iOnPolled)), _pTimer(new QTimer(this)) {
  _pTimer->setSingleShot(true);
  QObject::connect(_pTimer, &QTimer::timeout, this, [this]() { Poll(); });
  Follow();
}

std::vector<int> ZorQtSiteLevelWatch::Watched() const {
  std::vector<int> sockets;
  for (const auto& [socket, notifier] : _sockets) sockets.push_back(socket);
  return sockets;
}

void ZorQtSiteLevelWatch::Poll() {
  ZorSettingEnvironment::PollSiteLevels(0);
  if (_onPolled) _onPolled();
  Follow();
}

void ZorQtSiteLevelWatch::Follow() {
  const std::vector<int> sockets = ZorSettingEnvironment::SiteLevelSockets();
  for (auto watched = _sockets.begin(); watched != _sockets.end();) {
    if (std::find(sockets.begin(), sockets.end(), watched->first) != sockets.end()) {
      // Qt stops watching a socket that was closed under it; its number may serve the new
      // connection now.
      watched->second->setEnabled(true);
      ++watched;
      continue;
    }
    // It may be the notifier whose signal is being handled: it goes once that is over.
    watched->second->setEnabled(false);
    watched->second->deleteLater();
    watched = _sockets.erase(watched);
  }
  for (int socket : sockets) {
    if (_sockets.count(socket)) continue;
    auto* notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    QObject::connect(notifier, &QSocketNotifier::activated, this, [this]() { Poll(); });
    _sockets.emplace(socket, notifier);
  }
  const int retryInMs = ZorSettingEnvironment::SiteLevelRetryInMs();
  if (retryInMs >= 0)
    _pTimer->start(std::min(retryInMs, kSafetyLookMs));
  else if (!sockets.empty())
    _pTimer->start(kSafetyLookMs);
  else
    _pTimer->stop();
}
