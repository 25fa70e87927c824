/*
 * Fills the route data's tables from the route file reader, one section key at a time. Each test
 * function compares the reader's current key with a fixed group of section labels. On a match it
 * sets the section label and lets the reader read rows into the matching vector, storing the count
 * that comes back. The `table` helper does the key test, the label and the row limit. Each lambda
 * maps the current line's comma fields to row members in order. [MaxSpeedCheck] and [TunnelR] read
 * one line each rather than a table, and [SpeedUnit] uses its own row reader, which also checks
 * the order of its ranges.
 */
#include "core/data/route_tables.h"

#include <initializer_list>

#include "core/data/record_file_reader.h"
#include "core/data/route_data.h"

namespace cab {

namespace {

// Stores comma fields 1, 2, ... of the current line as integers into the
// given fields of a row, in order.
template <class T>
void fillInts(const RecordFileReader& r, T& row, std::initializer_list<int T::*> fields) {
  // Fields are counted from 1 here: the k-th member in the list takes field k, so the list's order
  // has to follow the file's column order.
  int n = 1;
  for (int T::*f : fields) row.*f = r.intField(n++);
}

// Whole-array form: element k takes field k + 1, so a row of 10 values reads fields 1 … 10.
template <std::size_t N>
void fillInts(const RecordFileReader& r, std::array<int, N>& values) {
  for (std::size_t k = 0; k < N; ++k) values[k] = r.intField(static_cast<int>(k) + 1);
}

// A table key: the label is the key, the rows are filled by `row`.
template <class T, class Row>
void table(RecordFileReader& r, const char* key, std::vector<T>& rows, int& count, Row row,
           RecordFileReader::TableOptions options = {}) {
  // Any other key leaves the rows and the count untouched, so the callers can try one table call
  // after another against the same line.
  if (!r.isKey(key)) return;
  r.setSectionLabel(key);
  // The vector's current size is passed as the row limit, so the vector must already have its
  // capacity. The count becomes whatever readTable returns.
  count = r.readTable(
      static_cast<int>(rows.size()), [&](int i) { row(rows[static_cast<std::size_t>(i)]); }, options);
}

// Field 1 is read as text for the name. The 16 integer members then take fields 2 … 17 in the
// listed order.
void readStation(const RecordFileReader& r, StationData& s) {
  s.Name = r.field(1);
  int n = 2;
  for (int StationData::*f :
       {&StationData::trntype, &StationData::Start, &StationData::genkai, &StationData::arrsound,
        &StationData::depsound, &StationData::bcksound, &StationData::deptime, &StationData::maxspeed,
        &StationData::pattern, &StationData::door, &StationData::prob, &StationData::time, &StationData::person,
        &StationData::doorprob, &StationData::tail, &StationData::percent})
    s.*f = r.intField(n++);
}

void readSignal(const RecordFileReader& r, SignalData& s) {
  using S = SignalData;
  // The 25 members listed take fields 1 … 25.
  fillInts(r, s, {&S::kind,           &S::subImage,  &S::subSignal,  &S::headType,     &S::startFrame,
                  &S::positionFrame,  &S::atsFrame,  &S::checkFrame, &S::fixedAspect,  &S::time,
                  &S::overrideAspect, &S::switchIdx, &S::mainX,      &S::mainY,        &S::sub1Image,
                  &S::sub1X,          &S::sub1Y,     &S::sub2Image,  &S::sub2X,        &S::sub2Y,
                  &S::sub0X,          &S::sub0Y,     &S::extraImage, &S::sub1AltImage, &S::sub2AltImage});
}

// The three frames come first, then the phases, then fixed fields starting at 22.
void readTrafficSignal(const RecordFileReader& r, TrafficSignalData& t) {
  t.positionFrame = r.intField(1);
  t.startFrame = r.intField(2);
  t.endFrame = r.intField(3);
  int n = 4;
  // Each phase takes three fields in a row starting at field 4, in the order image, duration,
  // stop; for example, phase 2 (counting from 0) reads fields 10, 11 and 12. The fields after the
  // phases always start again at 22, whatever the number of phases.
  for (TrafficSignalPhase& p : t.phases) {
    p.image = r.intField(n++);
    p.duration = r.intField(n++);
    p.stop = r.intField(n++);
  }
  t.lineFrame = r.intField(22);
  t.viewEndFrame = r.intField(23);
  t.imageA = r.intField(24);
  t.imageB = r.intField(25);
  t.flag = r.intField(26);
}

}  // namespace

// Tries the station, signal, traffic-signal, speed-limit and speed-check keys against the current
// line; only the key that matches reads anything.
void testStationAndSignalKeys(RecordFileReader& r, RouteData& d) {
  table(r, "[Station]", d.Station, d.StationCount, [&](StationData& s) { readStation(r, s); });
  table(r, "[Signal]", d.Signal, d.SignalCount, [&](SignalData& s) { readSignal(r, s); });
  // Each [Signal2] entry comes from digitAt positions 1 … 10, not from the comma fields.
  table(r, "[Signal2]", d.Signal2, d.Signal2Count, [&](std::array<int, 10>& row) {
    for (int k = 0; k < 10; ++k) row[static_cast<std::size_t>(k)] = r.digitAt(k + 1);
  });
  table(r, "[TrafficSignal]", d.TrafficSignal, d.TrafficSignalCount,
        [&](TrafficSignalData& t) { readTrafficSignal(r, t); });
  using L = SpeedLimitData;
  table(r, "[SpeedLimit]", d.SpeedLimit, d.SpeedLimitCount, [&](L& s) {
    fillInts(r, s, {&L::limit, &L::signImage, &L::pointType, &L::positionFrame, &L::endFrame, &L::endImage});
  });
  // A single-value key: it steps to the next line and stores its field 1. No count is kept.
  if (r.isKey("[MaxSpeedCheck]")) {
    r.setSectionLabel("[MaxSpeedCheck]");
    r.nextLine();
    d.MaxSpeedCheck = r.intField(1);
  }
  using C = SpeedCheckData;
  // The same row type as the other two checks, but field 4 goes to linkedSignal here rather than
  // endFrame.
  table(r, "[SpeedCheck1]", d.SpeedCheck1, d.SpeedCheck1Count, [&](C& s) {
    fillInts(r, s, {&C::limit, &C::checkSpeed, &C::positionFrame, &C::linkedSignal});
  });
  table(r, "[SpeedCheck2]", d.SpeedCheck2, d.SpeedCheck2Count, [&](C& s) {
    fillInts(r, s, {&C::limit, &C::checkSpeed, &C::positionFrame, &C::endFrame});
  });
  table(r, "[SpeedCheck3]", d.SpeedCheck3, d.SpeedCheck3Count, [&](C& s) {
    fillInts(r, s, {&C::limit, &C::checkSpeed, &C::positionFrame, &C::endFrame});
  });
}

// Tries the sound, tunnel, slope, sign, animation and call-out keys against the current line, in
// the same way as the station and signal keys.
void testTrackEventKeys(RecordFileReader& r, RouteData& d) {
  // The two sound tables are read with skipSemicolonRows set. The two call-out file lists use
  // stringRows and take each row as a whole line.
  const RecordFileReader::TableOptions remarks{.skipSemicolonRows = true};
  const RecordFileReader::TableOptions files{.stringRows = true};
  table(
      r, "[Sound]", d.Sound, d.SoundCount,
      [&](PositionSoundData& s) {
        fillInts(r, s,
                 {&PositionSoundData::sound, &PositionSoundData::startFrame, &PositionSoundData::endFrame,
                  &PositionSoundData::refSpeed});
        // The five options follow the four named fields, so they take fields 5 … 9.
        for (int k = 0; k < 5; ++k) s.options[static_cast<std::size_t>(k)] = r.intField(5 + k);
      },
      remarks);
  table(
      r, "[Sound2]", d.Sound2, d.Sound2Count,
      [&](Sound2Data& s) {
        fillInts(r, s, {&Sound2Data::sound, &Sound2Data::fromStation, &Sound2Data::toStation});
      },
      remarks);
  using P = DopplerData;
  table(r, "[Doppler]", d.Doppler, d.DopplerCount, [&](P& s) {
    fillInts(r, s, {&P::sound, &P::positionFrame, &P::range, &P::fixedPitch, &P::condition});
  });
  table(r, "[Tunnel]", d.Tunnel, d.TunnelCount, [&](TunnelData& s) {
    fillInts(r, s, {&TunnelData::startFrame, &TunnelData::endFrame, &TunnelData::level});
  });
  table(r, "[Atten]", d.Atten, d.AttenCount, [&](AttenData& s) {
    fillInts(r, s, {&AttenData::startFrame, &AttenData::endFrame, &AttenData::unused, &AttenData::percent});
  });
  // A single-value key, read like [MaxSpeedCheck].
  if (r.isKey("[TunnelR]")) {
    r.setSectionLabel("[TunnelR]");
    r.nextLine();
    d.TunnelR = r.intField(1);
  }
  table(r, "[Slope]", d.Slope, d.SlopeCount, [&](SlopeData& s) {
    // The gradient is read with fixedField, unlike the integer columns around it; the frames
    // follow in fields 2 and 3.
    s.gradient = r.fixedField(1);
    s.startFrame = r.intField(2);
    s.endFrame = r.intField(3);
  });
  table(r, "[Sign]", d.Sign, d.SignCount, [&](SignData& s) {
    fillInts(r, s, {&SignData::image, &SignData::startFrame, &SignData::endFrame, &SignData::switchTime});
  });
  table(r, "[Anim]", d.Anim, d.AnimCount, [&](AnimData& s) {
    fillInts(r, s, {&AnimData::startFrame, &AnimData::endFrame, &AnimData::interval, &AnimData::baseImage});
  });
  // Both call-out value tables fill their whole values array starting at field 1.
  table(r, "[SignalKanko]", d.SignalKanko, d.SignalKankoCount, [&](SignalKankoData& s) { fillInts(r, s.values); });
  table(r, "[StationKanko]", d.StationKanko, d.StationKankoCount, [&](StationKankoData& s) { fillInts(r, s.values); });
  // Each row's entire line is stored as a file name.
  table(
      r, "[OtherKanko]", d.OtherKanko, d.OtherKankoCount, [&](std::string& f) { f = r.line(); }, files);
  table(
      r, "[LimitKanko]", d.LimitKanko, d.LimitKankoCount, [&](std::string& f) { f = r.line(); }, files);
}

// Reads up to RouteCapacity::SpeedUnit rows. The count and the order flag are reset first, so they
// describe only this section's rows.
void readSpeedUnitRows(RecordFileReader& r, RouteData& d) {
  d.SpeedUnitCount = 0;
  d.SpeedUnitsInOrder = false;
  r.readTable(RouteCapacity::SpeedUnit, [&](int i) {
    SpeedUnitData& u = d.SpeedUnit[static_cast<std::size_t>(i)];
    u.frameStart = r.intField(1);
    u.frameEnd = r.intField(2);
    u.speedStart = r.realField(3);
    u.speedEnd = r.realField(4);
    // The flag stays true only while each row has start ≤ end and starts at or after the previous
    // row's end. Once false, it stays false. For example, (0,100),(100,250) keeps it true, but
    // (0,100),(90,200) makes it false at row 1. With no rows at all it keeps the false set above.
    d.SpeedUnitsInOrder = (i == 0 || d.SpeedUnitsInOrder) && u.frameStart <= u.frameEnd &&
                          (i == 0 || u.frameStart >= d.SpeedUnit[static_cast<std::size_t>(i) - 1].frameEnd);
    // The count follows the last row index seen, so reading no rows leaves it at 0.
    d.SpeedUnitCount = i + 1;
  });
}

void testSpeedUnitAndLaterKeys(RecordFileReader& r, RouteData& d) {
  // [SpeedUnit] does not use `table` because its row reader also keeps the count and the order
  // flag itself.
  if (r.isKey("[SpeedUnit]")) {
    r.setSectionLabel("[SpeedUnit]");
    readSpeedUnitRows(r, d);
  }
  using X = CrossData;
  table(r, "[Cross]", d.Cross, d.CrossCount, [&](X& s) {
    fillInts(r, s, {&X::image, &X::value2, &X::startFrame, &X::endFrame, &X::switchIdx});
  });
  table(r, "[Switch]", d.Switch, d.SwitchCount, [&](SwitchData& s) {
    fillInts(r, s, {&SwitchData::positionFrame, &SwitchData::switchType});
  });
  table(r, "[Time]", d.Time, d.TimeCount, [&](TimeData& s) {
    fillInts(r, s, {&TimeData::startFrame, &TimeData::endFrame, &TimeData::callout});
  });
}

}  // namespace cab
