#include "backends/qt/qt_platform.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

#include "core/common/file_write.h"
#include "core/common/text_decoding.h"

namespace cab::qt {

namespace {

QString groupKey(const std::string& keyPath, const std::string& name) {
  QString path = QString::fromStdString(keyPath);
  path.replace('\\', '/');
  while (path.startsWith('/')) path.remove(0, 1);
  return path + '/' + QString::fromStdString(name);
}

// A file that is there must be a readable file of text (UTF-8 without NUL
// bytes) that QSettings parsed. QSettings parses a file once per process and
// tells how only to the object that parsed it: `parsed` is that one.
bool readableIni(const QString& fileName, const QSettings& parsed) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.contains('\0') || !isValidUtf8(std::string_view(bytes.constData(), bytes.size()))) return false;
  return parsed.status() == QSettings::NoError;
}

std::string timeStamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")).toStdString();
}

// Why a sync did not reach the disk, found after the fact: QSettings tells
// only that it failed.
std::string syncFailureReason(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  if (::access(folder.c_str(), W_OK) != 0) return writeFailureReason(errno);
  if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return writeFailureReason(errno);
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return writeFailureReason(ENOSPC);
  return writeFailureReason(0);
}

}  // namespace

// The text also goes to stderr, for a user who started the program from a terminal.
void QtDialogs::message(const std::string& text) {
  std::cerr << text << std::endl;
  if (beforeBox_) beforeBox_();
  QMessageBox::information(parent_, QStringLiteral("鉄道運転シミュレータ"), QString::fromStdString(text));
}

QtSettingsStore::QtSettingsStore() {
  open(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "cabview", "cabview"));
}

QtSettingsStore::QtSettingsStore(const QString& iniFile) {
  open(std::make_unique<QSettings>(iniFile, QSettings::IniFormat));
}

void QtSettingsStore::open(std::unique_ptr<QSettings> parsed) {
  fileName_ = parsed->fileName();
  const std::filesystem::path path = fileName_.toStdString();
  const QFileInfo info(fileName_);
  if (info.exists() && !info.isFile()) {
    unusableReason_ = info.isDir() ? "it is a folder" : "it is not a regular file";
    return;
  }
  if (info.exists() && !readableIni(fileName_, *parsed)) {
    parsed.reset();
    const std::string aside = path.string() + ".unreadable-" + timeStamp();
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      unusableReason_ = "it cannot be read, nor renamed to " + aside + ": " + ec.message();
      notice_ = "設定ファイル " + path.string() + " を読み取れません。名前を変えて残すこともできないため（" +
                ec.message() + "）、この実行では設定と運転状態をファイルに保存しません";
      return;
    }
    notice_ = "設定ファイル " + path.string() + " を読み取れないため " + aside +
              " として残し、新しい設定ファイルを始めました";
  }
  settings_ = parsed ? std::move(parsed) : std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
}

// A value written by hand without quotes and holding commas reads as a list;
// it is joined back.
std::optional<std::string> QtSettingsStore::read(const std::string& keyPath, const std::string& name) const {
  const QString key = groupKey(keyPath, name);
  if (const auto kept = written_.find(key); kept != written_.end()) return kept->second.toStdString();
  if (!settings_) return std::nullopt;
  const QVariant value = settings_->value(key);
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
  return value.toString().toStdString();
}

// QSettings keeps a value that did not reach the disk among its changes and
// writes it with the next sync.
std::optional<SettingsWriteFailure> QtSettingsStore::write(const std::string& keyPath, const std::string& name,
                                                           const std::string& value) {
  const QString key = groupKey(keyPath, name);
  written_[key] = QString::fromStdString(value);
  std::string reason = unusableReason_;
  if (settings_) {
    // A QSettings that failed keeps its error: a fresh one (sharing the
    // parsed file) tells whether this sync reached the disk.
    if (settings_->status() != QSettings::NoError) {
      settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
      for (const auto& [k, v] : written_) settings_->setValue(k, v);
    }
    settings_->setValue(key, written_[key]);
    settings_->sync();
    if (settings_->status() == QSettings::NoError) return std::nullopt;
    reason = syncFailureReason(fileName_.toStdString());
  }
  SettingsWriteFailure failure{fileName_.toStdString(), reason};
  failure.firstOfItsKind = failuresTold_.insert(failure.file + '\n' + failure.reason).second;
  return failure;
}

}  // namespace cab::qt
