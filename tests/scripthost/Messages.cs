using System;
using System.Collections.Generic;
using Korvane;
using ProtoCodec;

namespace Proto {

public class Hand : IMessage {
  public string owner = "";
  public List<int> cards = new List<int>();
  public Hand next;

  public void MergeFrom(IReadStream input) {
    Dealer.lastStream = input;
    for (uint tag; (tag = input.ReadTag()) != 0;) {
      if (tag == 10) owner = input.ReadString();
      else if (tag == 16) cards.Add(input.ReadInt32());
      else if (tag == 18) input.ReadMessage(() => cards.Add(input.ReadInt32()));
      else if (tag == 26) input.ReadMessage(next = new Hand());
      else input.SkipLastField(tag);
    }
  }

  public void WriteTo(IWriteStream output) {
    output.WriteRawTag(10);
    output.WriteString(owner);
    foreach (int card in cards) {
      output.WriteRawTag(16);
      output.WriteInt32(card);
    }
    if (next == null) return;
    output.WriteRawTag(26);
    output.WriteMessage(next);
  }

  int IMessage.CalculateSize() {
    int size = 1 + ComputeSize.ComputeStringSize(owner);
    foreach (int card in cards) size += 1 + ComputeSize.ComputeInt32Size(card);
    return next == null ? size : size + 1 + ComputeSize.ComputeMessageSize(next);
  }

  public override string ToString() => $"{base.ToString()}({owner} {string.Join(",", cards)} {next})";
}

public class Dealer {
  public static IReadStream lastStream;

  readonly Hand m_Hand = new Hand { owner = "甲", cards = { 1, -2 }, next = new Hand { owner = "b", cards = { 300 } } };

  public Dealer() { Log.Info("a dealer"); }

  public IMessage Deal() => m_Hand;
  public bool IsDealt(Hand hand) => hand == m_Hand;

  public void UseLastStream() => lastStream.ReadTag();

  public string DecodeItself() {
    MessageStream stream = new ProtobufParser(4).GetDecodeStream();
    GC.Collect();
    stream.Write(ProtobufParser.main.Encode(m_Hand));
    var copy = new Hand();
    copy.MergeFrom(stream);
    stream.Write(new byte[] { 0, 0 });
    Check.Throws<InvalidProtocolBufferException>(() => copy.MergeFrom(stream));
    Check.That(ByteString.AttachBytes(new byte[0]) == ByteString.empty, "equal by content");
    Check.That(Response.FromSuccess("ok").isSucceed && !new Response { code = 2 }.isSucceed, "only 1 succeeds");
    return copy.ToString();
  }
}

}
