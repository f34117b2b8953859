#pragma once

// Takes in the database levels' changes while a window is open: it wakes when one of the
// levels' connections has something to read, and when a lost level is due to be tried again,
// so a change shows at once and an idle window costs nothing. The platform says which sockets
// to watch; neither side knows the other's toolkit.

#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QSocketNotifier;
class QTimer;

class ZorQtSiteLevelWatch : public QObject {
 public:
  // iOnPolled runs after each look at the levels, whether anything changed or not.
  ZorQtSiteLevelWatch(std::function<void()> iOnPolled, QObject* ipParent);

  // Watches the sockets the levels have now; also after a save or a reload changed them.
  void Follow();
  // The sockets watched now.
  std::vector<int> Watched() const;

 private:
  void Poll();

  std::function<void()> _onPolled;
  std::map<int, QSocketNotifier*> _sockets;  // children of this watch
  QTimer* _pTimer = nullptr;                 // a child of this watch
};
