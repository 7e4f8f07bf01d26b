using ProtoCodec;

// The clients look for the class of a received message in this namespace.
namespace Proto {

/// <summary>message ChatLine { string sender = 1; string text = 2; }</summary>
public class ChatLine : IMessage {
  const byte kSenderTag = 10;
  const byte kTextTag = 18;

  public string sender = "";
  public string text = "";

  public void MergeFrom(IReadStream input) {
    for (uint tag; (tag = input.ReadTag()) != 0;) {
      if (tag == kSenderTag) sender = input.ReadString();
      else if (tag == kTextTag) text = input.ReadString();
      else input.SkipLastField(tag);
    }
  }

  public void WriteTo(IWriteStream output) {
    output.WriteRawTag(kSenderTag);
    output.WriteString(sender);
    output.WriteRawTag(kTextTag);
    output.WriteString(text);
  }

  public int CalculateSize() => 1 + ComputeSize.ComputeStringSize(sender) + 1 + ComputeSize.ComputeStringSize(text);
}

}
