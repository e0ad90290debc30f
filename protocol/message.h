#pragma once
// The unit exchanged with both servers: a type, a name and a dictionary of text fields. The
// text form (game server) is in text_form.cpp, the binary form (list server) in
// binary_form.cpp and list_decoders.cpp.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/dict.h"
#include "framework/tstring.h"
#include "protocol/binary_form.h"

class BinaryBodyReader;
class ListRows;
struct BinaryRowLayout;

// What ParseBinary made of the front of a receive buffer.
enum class FrameResult {
    kIncomplete, // not a whole frame yet: nothing consumed, type -1
    kMessage, // frame consumed and decoded
    kDropped, // frame consumed but not usable (type -1): unknown type, bad body
    kBroken, // the stream cannot be framed (bad marker, body over the cap): close the link
};

class CQZMessage {
public:
    // Longest name the text form can carry (its length travels in one byte).
    static constexpr uint32_t kMaxNameLength = 255;

    CQZMessage();
    explicit CQZMessage(int32_t type, const TString& name = TString());
    CQZMessage(const CQZMessage&);
    CQZMessage& operator=(const CQZMessage&);
    virtual ~CQZMessage();

    int32_t Type() const { return m_type; }
    void SetType(int32_t type) { m_type = type; }
    const TString& Name() const { return m_name; }
    void SetName(const TString& name) { m_name = name; }
    // Every field. A binary list's rows are listed here only on demand (see Rows).
    CDict& Fields();
    const CDict& Fields() const;

    bool Get(const TString& key, TString& out) const;
    void Set(const TString& key, const TString& value);
    // The rows of a binary list as received, for readers of many rows; null for other
    // messages. Get answers the same keys.
    const ListRows* Rows() const { return m_rows.get(); }
    // True when the key holds "1".
    bool GetFlag(const TString& key) const;
    // Every field as key ": " value CR LF, in key order.
    TString FieldsText() const;

    // The text form, or the binary form where the type has one (else the text form).
    // Empty when the message cannot be encoded (see SerializeText).
    TString& Write(TString& out, bool binary);

    // Text-form body. Empty, and logged, when the name is longer than kMaxNameLength: its
    // length would not fit the length byte and the body would be misread.
    TString SerializeText() const;
    // Decodes a text-form body; never fails outright (a cut header keeps what was complete).
    void ParseText(TString buffer);

    // Decodes the front frame of a receive buffer into this message and removes it there.
    FrameResult ParseBinary(TString& buffer);
    // Decodes a plain body of a binary frame of this type, of any size (ParseBinary caps frames
    // and inflated bodies); false when the body does not hold what its layout needs.
    [[nodiscard]] bool DecodeBinaryBody(uint32_t type, const std::vector<uint8_t>& body);
    [[nodiscard]] bool DecodeBinaryBody(uint32_t type, ListBody body);
    // A request in binary form (header and body); other types as the text-form body.
    TString SerializeBinary();

    // Builder of a binary request.
    void BeginBinary(int32_t type);
    void AppendU32(uint32_t value);
    void AppendNameNumber();
    void AppendKeyT();
    TString FinishBinary();

private:
    // Decoders of the binary bodies; each returns false when the body does not hold what its
    // layout needs, and the caller then drops the frame.
    [[nodiscard]] bool DecodeBody(uint32_t type, BinaryBodyReader& in);
    [[nodiscard]] bool DecodeEmpty(BinaryBodyReader& in);
    [[nodiscard]] bool DecodePair(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeRingGameList(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeRingGameListFull(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeRingGameListUpdate(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeTablePlayerList(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeTableWaitingList(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeSTTList(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeSTTListFull(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeSTTListUpdate(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeSTTPlayerList(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeMTTList(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeMTTListFull(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeMTTListUpdate(BinaryBodyReader& in);
    [[nodiscard]] bool DecodeMTTInfo(BinaryBodyReader& in);
    // Reads `count` rows of the layout; with storeCount the count goes under "R".
    [[nodiscard]] bool DecodeRows(BinaryBodyReader& in, const BinaryRowLayout& layout, bool storeCount);

    // Lists the rows' keys among the fields and lets the rows go.
    void TakeRowsIntoFields() const;

    // A message is used by one thread at a time, so listing its rows on a const call is safe.
    mutable CDict m_fields;
    // Never changed once decoded: copies share it.
    mutable std::shared_ptr<ListRows> m_rows;
    int32_t m_type = -1;
    TString m_name;
    int32_t m_builderType = -1;
    uint32_t m_builderLength = 0;
    TString m_builderBody;
};
