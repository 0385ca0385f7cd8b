#include "uidriver.h"

#include <QQuickItem>

namespace {

bool shown(QAccessibleInterface *node)
{
    if (!node || !node->isValid() || node->state().invisible || node->state().offscreen)
        return false;
    auto *item = qobject_cast<QQuickItem *>(node->object());
    return !item || item->isVisible();
}

} // namespace

UiDriver::UiDriver(QQuickWindow *window) : m_window(window)
{
    // The tree exists only while some client asks for it, as a screen reader would.
    QAccessible::setActive(true);
}

void UiDriver::walk(QAccessibleInterface *node,
                    const std::function<bool(QAccessibleInterface *)> &visit) const
{
    if (!shown(node))
        return;
    if (visit(node))
        return;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), visit);
}

QQuickItem *UiDriver::find(const QString &name, QAccessible::Role role) const
{
    QQuickItem *found = nullptr;
    walk(QAccessible::queryAccessibleInterface(m_window.data()), [&](QAccessibleInterface *node) {
        if (found)
            return true;
        if (node->text(QAccessible::Name) == name &&
            (role == QAccessible::NoRole || node->role() == role))
            found = qobject_cast<QQuickItem *>(node->object());
        return found != nullptr;
    });
    return found;
}

QString UiDriver::nameMatching(const QRegularExpression &pattern) const
{
    QString found;
    walk(QAccessible::queryAccessibleInterface(m_window.data()), [&](QAccessibleInterface *node) {
        const QString name = node->text(QAccessible::Name);
        if (found.isEmpty() && pattern.match(name).hasMatch())
            found = name;
        return !found.isEmpty();
    });
    return found;
}

QQuickItem *UiDriver::findOfType(const QString &name, const QString &typeName) const
{
    QQuickItem *found = nullptr;
    walk(QAccessible::queryAccessibleInterface(m_window.data()), [&](QAccessibleInterface *node) {
        auto *item = qobject_cast<QQuickItem *>(node->object());
        // QML types show as "{Name}_QMLTYPE_{n}" in the meta-object.
        if (!found && item && node->text(QAccessible::Name) == name &&
            QString::fromLatin1(item->metaObject()->className()).startsWith(typeName))
            found = item;
        return found != nullptr;
    });
    return found;
}

bool UiDriver::isProtected(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    return node && node->state().passwordEdit;
}

QString UiDriver::description(QQuickItem *item)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Description) : QString();
}

QList<QQuickItem *> UiDriver::focusChain(QQuickWindow *window)
{
    QList<QQuickItem *> chain;
    QQuickItem *start = window->contentItem();
    for (QQuickItem *item = start->nextItemInFocusChain(true); item && item != start;
         item = item->nextItemInFocusChain(true)) {
        if (chain.contains(item))
            break;
        chain.append(item);
    }
    return chain;
}

QStringList UiDriver::names() const
{
    QStringList result;
    walk(QAccessible::queryAccessibleInterface(m_window.data()), [&](QAccessibleInterface *node) {
        const QString name = node->text(QAccessible::Name);
        if (!name.isEmpty())
            result.append(name);
        return false;
    });
    return result;
}

QStringList UiDriver::sharedControlNames() const
{
    static const QList<QAccessible::Role> acting = {
        QAccessible::Button,        QAccessible::CheckBox, QAccessible::RadioButton,
        QAccessible::Link,          QAccessible::ListItem, QAccessible::MenuItem,
        QAccessible::PageTab,       QAccessible::ComboBox, QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown};
    QStringList seen, shared;
    walk(QAccessible::queryAccessibleInterface(m_window.data()), [&](QAccessibleInterface *node) {
        const QString name = node->text(QAccessible::Name);
        if (name.isEmpty() || !acting.contains(node->role()))
            return false;
        if (seen.contains(name) && !shared.contains(name))
            shared.append(name);
        seen.append(name);
        return false;
    });
    return shared;
}

bool UiDriver::showsText(const QString &text) const
{
    bool found = false;
    walk(QAccessible::queryAccessibleInterface(m_window.data()), [&](QAccessibleInterface *node) {
        found = found || node->text(QAccessible::Name).contains(text) ||
                node->text(QAccessible::Value).contains(text);
        return found;
    });
    return found;
}

QString UiDriver::layoutProblem(QQuickItem *container, const QStringList &texts)
{
    QList<QRectF> boxes;
    QString where;
    for (const QString &text : texts) {
        QQuickItem *found = nullptr;
        const auto items = container->findChildren<QQuickItem *>();
        for (QQuickItem *item : items)
            if (item->isVisible() && item->property("contentHeight").isValid() &&
                item->property("text").toString() == text)
                found = item;
        if (!found)
            return QStringLiteral("no visible text \"%1\"").arg(text);
        // As tall as what it draws, which may be more than its height.
        const qreal height = std::max(found->height(), found->property("contentHeight").toReal());
        const QRectF box = found->mapRectToItem(container, QRectF(0, 0, found->width(), height));
        where += QStringLiteral("[%1: %2,%3 %4x%5] ")
                     .arg(text.left(12))
                     .arg(box.x())
                     .arg(box.y())
                     .arg(box.width())
                     .arg(box.height());
        boxes.append(box);
    }
    where += QStringLiteral("in %1x%2").arg(container->width()).arg(container->height());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const QRectF &box = boxes[i];
        if (i > 0 && box.top() < boxes[i - 1].bottom())
            return QStringLiteral("overlaps the text above: ") + where;
        if (box.left() < 0 || box.right() > container->width() || box.top() < 0 ||
            box.bottom() > container->height())
            return QStringLiteral("outside its container: ") + where;
    }
    return {};
}

QQuickItem *UiDriver::waitFor(const QString &name, QAccessible::Role role, int timeoutMs) const
{
    QQuickItem *item = nullptr;
    const bool found =
        QTest::qWaitFor([&] { return (item = find(name, role)) != nullptr; }, timeoutMs);
    return found ? item : nullptr;
}

void UiDriver::click(QQuickItem *item) const
{
    if (!item || !m_window)
        return;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void UiDriver::type(QQuickItem *field, const QString &text) const
{
    if (!field || !m_window)
        return;
    click(field);
    field->forceActiveFocus();
    QTest::keyClick(m_window.data(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window.data(), Qt::Key_Backspace);
    for (const QChar ch : text)
        QTest::keyClick(m_window.data(), ch.toLatin1());
}
