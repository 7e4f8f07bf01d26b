using Korvane;

namespace Sample {

/// <summary>What a hot update brings in place of the sample's own screen.</summary>
public class HomeScreen {
  void Init(Transform transform, Korvane.Object[] elements, ILRVariable[] variables) {
    Log.Info($"The new code runs on content {AddressablesDefine.GetLocalCatalogHash(8)}.");
  }
}

}
