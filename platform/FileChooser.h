#pragma once

#include "Dialogs.h"
#include "text/FolderListing.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

// The dialog behind Laden, Speichern and the other file choices. Qt's own
// file dialog asks the file system on the window's thread for every typed
// letter and waits for its listing thread when it closes: on a mount that
// stopped answering it froze the window. This one asks nothing while the
// user types; a folder is read on a thread of its own (the dialog shows
// that it waits and can be left at once), and the one question on OK,
// what the name stands for, runs beside the window with Esc to give up.
class FileChooser : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Open, Save };
    FileChooser(Mode mode, const FileDialogSettings &settings, QWidget *parent = nullptr);
    ~FileChooser() override;

    QString chosenFile() const { return m_chosen; }
    QString folder() const { return m_folder; }
    void showFolder(const QString &path);

    // The folder the next dialog opens in: where the last one ended.
    static QString lastFolder();

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Listing;
    void collectListing();
    void fillList();
    void entryActivated(QListWidgetItem *item);
    QString pathOf(const QString &typed) const;
    QString withDefaultSuffix(const QString &path) const;

    Mode m_mode;
    FileDialogSettings m_settings;
    QString m_folder;
    QString m_chosen;
    std::shared_ptr<Listing> m_listing; // the read under way
    FolderListing m_read;               // the last one done
    QLineEdit *m_folderEdit = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_state = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_filter = nullptr;
    QTimer *m_poll = nullptr;
    int m_waited = 0; // polls since the read began
};
