// Qt's own dialogs in Japanese: the buttons of a question and of the file dialog.

#include "app/qt/QtJapanese.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtJapanese, QtsOwnButtonsSpeakJapanese)
{
    QTranslator translator;
    ASSERT_TRUE(installJapaneseQtTexts(translator));
    QMessageBox question(QMessageBox::Question, QStringLiteral("LIRAVO"), QStringLiteral(u"先頭に戻りますか？"),
                         QMessageBox::Yes | QMessageBox::No);
    // The & marker is removed so the check does not depend on where Qt places the access key.
    EXPECT_EQ(question.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral(u"はい(Y)"));
    EXPECT_EQ(question.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral(u"いいえ(N)"));
    QFileDialog chooser;
    // Qt's own dialog is needed, because only it has a QDialogButtonBox for findChild to reach.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    const auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral(u"キャンセル"));
    // The translator is removed so later tests see untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}
