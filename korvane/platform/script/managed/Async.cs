using System;
using System.Collections.Concurrent;
using System.Reflection;
using System.Threading;
using System.Threading.Tasks;

namespace Korvane.Interop {

/// <summary>Brings the script's continuations to the main thread.</summary>
sealed class MainContext : SynchronizationContext {
  static readonly ConcurrentQueue<Action> s_Posted = new ConcurrentQueue<Action>();

  public static void Run(Action work) {
    if (Native.isMainThread) work();
    else s_Posted.Enqueue(work);
  }

  public static void Report(Exception error) => s_Posted.Enqueue(() => Log(error));

  /// <summary>What is posted meanwhile waits for the next frame.</summary>
  public static void RunPosted() {
    Action work;
    for (int left = s_Posted.Count; left > 0 && s_Posted.TryDequeue(out work); --left) {
      try {
        work();
      } catch (Exception error) {
        Log(error);
      }
    }
  }

  public override void Post(SendOrPostCallback work, object state) => s_Posted.Enqueue(() => work(state));
  public override SynchronizationContext CreateCopy() => this;

  static void Log(Exception error) => Native.Request(Native.Report, Value.Of(error));
}

/// <summary>A task of the host, on its way to becoming one of the script.</summary>
sealed class Promise {
  Action<Value, Exception> m_Settle;
  bool m_IsDone;
  Value m_Result;
  Exception m_Error;

  public void Settle(Value result, Exception error) {
    m_IsDone = true;
    m_Result = result;
    m_Error = error;
    m_Settle?.Invoke(result, error);
  }

  public static Task<T> Unpack<T>(Value value, Func<Value, T> unpack) {
    var promise = (Promise)value.reference;
    var source = new TaskCompletionSource<T>();
    promise.m_Settle = (result, error) => {
      if (error is OperationCanceledException) source.SetCanceled();
      else if (error != null) source.SetException(error);
      else source.SetResult(unpack(result));
    };
    if (promise.m_IsDone) promise.m_Settle(promise.m_Result, promise.m_Error);
    return source.Task;
  }
}

/// <summary>A task of the script, on its way to becoming one of the host.</summary>
sealed class PendingTask {
  Task m_Task;
  Func<Value> m_Result;

  public static Value Pack(Task task) => Pack(task, () => new Value());
  public static Value Pack<T>(Task<T> task, Func<T, Value> pack) => Pack(task, () => pack(task.Result));

  public void Watch(object hostFunction) =>
      m_Task.ContinueWith(_ => MainContext.Run(() => Native.Invoke(hostFunction, Outcome())),
                          TaskContinuationOptions.ExecuteSynchronously);

  static Value Pack(Task task, Func<Value> result) =>
      Value.Of(task == null ? null : new PendingTask { m_Task = task, m_Result = result });

  Frame Outcome() {
    try {
      m_Task.GetAwaiter().GetResult();
      return new Frame { v1 = m_Result() };
    } catch (Exception error) {
      return new Frame { v2 = Value.Of(error) };
    }
  }
}

/// <summary>A token crosses as its source, since only that has an identity.</summary>
static class Tokens {
  static readonly FieldInfo s_Source =
      typeof(CancellationToken).GetFields(BindingFlags.Instance | BindingFlags.NonPublic)[0];

  public static Value Pack(CancellationToken token) => Value.Of(token.CanBeCanceled ? s_Source.GetValue(token) : null);
  public static CancellationToken Unpack(Value value) => ((CancellationTokenSource)value.reference).Token;
}

}
