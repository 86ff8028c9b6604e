#pragma once

struct Context;

// The search menu "検索(&K)": 0 "新規検索" asks for a term (the last one offered) and
// finds it from the top; 1 "次を検索" finds the last term again from one character
// after the last hit. Letter case is ignored, and a term typed with Esperanto letters
// (ĉ) also finds them as a paste stores them (cx). A hit becomes the reading start, the
// line is said from it to its end as F2 says it (F2 goes on from there), and the hit is
// selected; without one "見つかりません" is shown and nothing moves.
void kensakuM_Click(Context& ctx, int index);

inline constexpr int searchEntryCount = 2;
