/*
 * Declares the Qt-widget implementation of Dialogs, whose boxes are all parented to the widget set
 * with setParent.
 */
#pragma once

#include "app/Dialogs.h"

#include <QPointer>
#include <QWidget>

// The real boxes and file dialogs.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text) override;
    bool confirm(const QString& text) override;
    int choose(const QString& text, const QStringList& choices) override;
    int enterText(const QString& text, QString* value, const QStringList& choices) override;
    bool enterNameAndNote(const QString& text, QString* name, QString* note) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override;

private:
    // A QPointer becomes null when its widget is destroyed, so boxes opened afterwards get no
    // parent instead of a dangling one.
    QPointer<QWidget> parent_;
};
