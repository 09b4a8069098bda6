// The traffic view of a frame: ReadFrameFields reads any bytes without a key, and the traffic
// log turns the result into its cells and hints. Neither may refuse or misread what it is given.
#include "framedecode.h"
#include "fuzzinput.h"
#include "trafficlog_logic.h"

using namespace q2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    q2fuzz::FuzzInput in(data, size);
    const quint8 how = in.Byte();
    const QByteArray bytes = in.Rest();
    const FrameFields f = ReadFrameFields(bytes);
    Q2FUZZ_CHECK(f.size == bytes.size());
    Q2FUZZ_CHECK(f.payload.size() <= bytes.size());
    Q2FUZZ_CHECK(f.securityBlock.isEmpty() || f.securityBlock.size() == 8 ||
                 f.securityBlock.size() == 16);
    if (f.crc == CheckState::Ok || f.crc == CheckState::Bad) Q2FUZZ_CHECK(f.complete);
    if (f.bcc == CheckState::Ok || f.bcc == CheckState::Bad) Q2FUZZ_CHECK(f.complete);

    const TrafficRow row = MakeTrafficRow(
        how & 1 ? TrafficDirection::Sent : TrafficDirection::Received, bytes, 0, !(how & 2));
    for (int column = 0; column < kTrafficColumns; ++column) {
        (void)TrafficCell(row, column, how & 4);
        (void)TrafficCellHint(row, column);
    }
    const QList<const TrafficRow*> rows{&row};
    (void)TrafficFile(rows, how & 8 ? TrafficFileFormat::Csv : TrafficFileFormat::Text);
    (void)TrafficClipboardText(rows);
    return 0;
}
