/*
 * Writes three text data files into `root`: the display and text settings, the serial controller's
 * message map, and the help text. `writeSettingsFiles` calls the three writers in turn. Each
 * writer fills its own `DataFile` and saves it under a fixed name. The help file's lines come from
 * `controlLines`, which is also public, so other code can show the same list.
 */
#include "settings_files.h"

#include <sstream>
#include <string>
#include <vector>

#include "data_file.h"

namespace cab::demo {

namespace {

void writeSettings(const std::filesystem::path& root, int fps, int width, int height) {
  DataFile f;
  f.line("- 映像の設定");
  // The frame rate and the video size come from the caller; for example, 30 fps at 640x360 writes
  // "30,1", "800", "640", "360", "0".
  f.key("[Disp]", {std::to_string(fps) + ",1", "800", std::to_string(width), std::to_string(height), "0"});
  // The folder is a string literal with a backslash and a trailing separator, so it is written the
  // same whatever system runs the generator.
  f.key("[Path]", {"movie\\"});
  f.line("- 表示文字列");
  f.key("[Forward]", {"前"});
  f.key("[Neutral]", {"切"});
  f.key("[Reverse]", {"後"});
  f.key("[Stop]", {"停車"});
  f.key("[Pass]", {"通過"});
  f.key("[Stop2]", {"運転停車"});
  f.key("[Neut]", {"緩"});
  f.key("[Neut2]", {"切"});
  f.key("[Apply]", {"常用"});
  f.key("[Maintain]", {"重なり"});
  f.key("[Remove]", {"緩め"});
  f.key("[Hold]", {"保ち"});
  f.key("[Hold2]", {"抑速"});
  f.key("[EB]", {"非常"});
  f.key("[Const]", {"定速"});
  f.key("[Cars]", {"両編成"});
  f.key("[TC]", {"信号が変わりました"});
  // Keys with several values keep them in the order given, so each value's place in the list
  // carries its meaning.
  f.key("[Stops]", {"停止線まで", "信号機まで"});
  f.key("[Doors]", {"左側", "右側"});
  f.key("[Gears]", {"中立", "変速", "直結"});
  // Entries are found by their place in this table, so inserting one shifts every later index;
  // slots 21 and 24 hold "-" only to keep the entries after them in place.
  f.table("[InfoLabel]",
          {
              "次は臨時停車",                            // 0: next stop of a special station
              "ご乗車の方は前のドアからお乗りください",  // 1: one-man boarding
              "停車駅が近づいています",                  // 2..7: information lines
              "制限速度に注意してください", "信号を確認してください", "定刻に出発しました", "遅れが出ています",
              "終点に到着しました",
              // 8..25: advice on the driving, each for the situation the drive gives it
              "ドアの開く側が違います。PageUpで切り替えてください",               // 8: platform on side 0
              "ドアの開く側が違います。PageDownで切り替えてください",             // 9: platform on side 1
              "映像の切り替え中です。力行しないでください",                       // 10
              "ATSパターンに当たりました。速度を落としてください",                // 11: pattern brake, running
              "ATSの非常ブレーキが動作しました",                                  // 12
              "停車しました。非常位置でrキーを押してATSを復帰してください",       // 13
              "停車しました。ブレーキをかけrキーを押してATSを復帰してください",   // 14: pattern brake
              "ATSが鳴っています。ブレーキをかけスペースキーで確認してください",  // 15
              "EB装置が鳴っています。何か操作をしてください",                     // 16: vigilance
              "注意信号です。速度を落としてください",                             // 17
              "減速信号です。速度を落としてください",                             // 18
              "警戒信号です。速度を落としてください",                             // 19
              "停車駅が近づいています。ブレーキをかけてください",                 // 20: too fast for the stop
              "-",                                                                // 21: not used
              "ATSの電源が切れています",                                          // 22
              "映像の終わりです。これより先へは進めません",                       // 23
              "-",                                                                // 24: not used
              "ATSの確認が済みました",                                            // 25: the chime, standing
          });
  f.line("- メニュー");
  f.key("[Start]", {"開始(&S)"});
  f.key("[Move]", {"移動(&M)"});
  f.key("[Display]", {"表示(&D)"});
  f.key("[Control]", {"コントローラ(&C)"});
  f.key("[Save]", {"保存(&V)"});
  f.save(root / "vantorel.dat");
}

// Five-character messages of the serial master controller, in the order
// P1..P6, N, B1..B9, reverser F/N/R, ATS, horn, door, call-out.
void writeControllerMap(const std::filesystem::path& root) {
  DataFile f;
  // "MCP0" plus one digit gives the five characters the controller sends; for example, n = 3 gives
  // "MCP03".
  for (int n = 1; n <= 6; ++n) f.line("MCP0" + std::to_string(n));
  f.line("MCN00");
  // The brake steps stop at 9, because a tenth step would give "MCB010", six characters long.
  for (int n = 1; n <= 9; ++n) f.line("MCB0" + std::to_string(n));
  // These seven fixed messages follow the brake steps in the order the map expects: reverser F, N,
  // R, then ATS, horn, door and call-out.
  for (const char* s : {"RVF00", "RVN00", "RVR00", "BTATS", "BTHRN", "BTDOR", "BTKNK"}) f.line(s);
  f.line("#");
  f.save(root / "mascon.dat");
}

void writeHelp(const std::filesystem::path& root) {
  DataFile f;
  f.line("操作説明");
  // The file repeats `controlLines` under one heading line, so any change to the key list shows up
  // in this file too.
  for (const std::string& line : controlLines()) f.line(line);
  f.save(root / "operation.dat");
}

}  // namespace

const std::vector<std::string>& controlLines() {
  // The list is a function-local static, built once on the first call; the returned reference
  // stays valid for the rest of the program.
  static const std::vector<std::string> lines = {
      "【ハンドル】",
      "8 / z : 力行側へ　2 / a : ブレーキ側へ",
      "5 : 全ての段を切　0 / q : 非常ブレーキ",
      "2ハンドル車 , : ブレーキ緩め　. : ブレーキ込め　/ : 非常",
      "マウスホイールでもハンドルを操作できます",
      "【レバーサ】 f : 前　n : 切　b : 後",
      "【警笛】 3 : 警笛　6 : 第2警笛　9 : ミュージックホーン",
      "【ドア】 7 / d : ドア開閉（ワンマン運転時）",
      "【放送】 c / 1 : 次の車内放送　- : 放送の取り消し",
      "【ATS】 スペース : 確認　r : 復帰",
      "【喚呼】 Enter : 信号・標識・駅の喚呼",
      "【定速】 t : 定速運転（最終段で一定速度以上）",
      "【気動車】 w : 直結　x : 変速　s : 中立",
      "F2 : 機関始動（Shift+F2 : 停止）",
      "【その他】 4 : 発車ブザー・催促",
      "Shift+↑↓ : 運転台の位置を上下",
      "Scroll Lock : 2と8の入れ替え",
      "Shift+F1 : 自動運転　F1 : 解除",
  };
  return lines;
}

// The video width and height given here only reach the `[Disp]` key of the settings file.
void writeSettingsFiles(const std::filesystem::path& root, int fps, int videoWidth, int videoHeight) {
  writeSettings(root, fps, videoWidth, videoHeight);
  writeControllerMap(root);
  writeHelp(root);
}

}  // namespace cab::demo
