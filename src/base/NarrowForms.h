#pragma once

#include <QString>
#include <QStringView>

// Full-width forms to their half-width forms, as the Japanese code page knows them:
// full-width ASCII (U+FF01..U+FF5E) and the ideographic space become ASCII; "、" "。"
// "「" "」" "・" "ー" and the voicing marks "゛" "゜" become "､" "｡" "｢" "｣" "･" "ｰ" "ﾞ" "ﾟ".
// Every other character stays as it is, so the length never changes. The character
// names and the block number a user types are looked at in this form.
QString narrowForms(QStringView text);
