#include "platform/accessibilityguard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>

namespace {

// The bridge's own connection to the accessibility bus, and the path under which it serves every
// accessible object of the program.
const char* const kBridgeConnection = "a11y";
const char* const kAccessiblePath = "/org/a11y/atspi/accessible";

// The first Qt known to count the arguments of a Properties request in its bridge: from it on, the
// Qt loaded at run time answers GetAll with its own handler. 6.4 reads the second argument
// without looking; releases between are not known to be fixed and keep the guard.
const QVersionNumber kFirstQtWithGetAll(6, 9);

class PropertiesGuard : public QDBusVirtualObject {
public:
    // Lives as long as the bridge's object, its parent.
    explicit PropertiesGuard(QDBusVirtualObject* bridge)
        : QDBusVirtualObject(bridge), m_bridge(bridge) {}

    QString introspect(const QString& path) const override { return m_bridge->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
            message.arguments().size() < 2) {
            return connection.send(message.createErrorReply(
                QDBusError::NotSupported,
                QStringLiteral("Ask for each property with Get; GetAll is not supported.")));
        }
        return m_bridge->handleMessage(message, connection);
    }

private:
    QDBusVirtualObject* m_bridge;
};

// Puts the guard in front of the bridge's objects once the bridge has registered them; does
// nothing when they are not there yet or already guarded.
void PutGuardInFront() {
    QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    const QString path = QString::fromLatin1(kAccessiblePath);
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
    if (!bus.isConnected() || bridge == nullptr || dynamic_cast<PropertiesGuard*>(bridge)) {
        return;
    }
    bus.unregisterObject(path);
    bus.registerVirtualObject(path, new PropertiesGuard(bridge), QDBusConnection::SubPath);
}

// The bridge turns accessibility on before it registers its objects; the guard follows when the
// event loop runs again.
class Observer : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            QTimer::singleShot(0, QCoreApplication::instance(), PutGuardInFront);
        }
    }
};

} // namespace

void GuardAccessibilityBridge() {
    if (QLibraryInfo::version() >= kFirstQtWithGetAll) {
        return;
    }
    static Observer observer;
    QAccessible::installActivationObserver(&observer);
    QTimer::singleShot(0, QCoreApplication::instance(), PutGuardInFront);
}
