/*
 * Drives the whole frame as a fixed series of calls into the scene graph, routines, tweens and
 * queue, noting the current phase before each group. The phase, the fixed-step accumulator and the
 * two hooks live in one file-level state, so there is a single frame loop per process.
 */
#include "host/core/Frame.h"

#include "host/core/Application.h"
#include "host/core/MainThreadQueue.h"
#include "host/core/Routine.h"
#include "host/core/SceneGraph.h"
#include "host/core/SceneManager.h"
#include "host/core/Time.h"
#include "host/core/TweenEngine.h"

namespace host {
namespace {

struct FrameState {
  Frame::Phase phase = Frame::Phase::Idle;
  double fixedAccumulator = 0;
  std::function<void()> inputHook;
  std::function<void()> renderHook;
};
FrameState frame;

// Slack so that sums of 1/60 that should land on a fixed step do not fall just short of it.
constexpr double kFixedSlack = 1e-9;

}  // namespace

void Frame::Step() {
  Time::AdvanceFrame();

  frame.phase = Phase::Notices;
  MainThreadQueue::Drain();
  Application::DeliverNotices();

  frame.phase = Phase::Input;
  if (frame.inputHook) {
    frame.inputHook();
    Application::DeliverNotices();
  }

  frame.phase = Phase::Fixed;
  // Read once, so a pass that changes the step affects the next frame; it must be above zero for
  // the loop to end.
  const double fixedStep = Time::fixedDeltaTime();
  // At scale 1 each frame adds 0.01667 against a step of 0.02: the first frame runs no pass, the
  // second runs one and keeps 0.01333. At scale 3 the first frame adds 0.05 and runs two.
  frame.fixedAccumulator += Time::timeScale() / 60.0;
  while (frame.fixedAccumulator + kFixedSlack >= fixedStep) {
    frame.fixedAccumulator -= fixedStep;
    Time::SetInFixedTimeStep(true);
    SceneGraph::RunFixedUpdates();
    // Cleared before routines resume, so only FixedUpdate itself sees the flag set.
    Time::SetInFixedTimeStep(false);
    detail::Routines::ResumeFixed();
  }

  frame.phase = Phase::Start;
  SceneGraph::RunStarts();

  frame.phase = Phase::Update;
  SceneGraph::RunUpdates();

  frame.phase = Phase::Routines;
  detail::Routines::ResumeDue();

  frame.phase = Phase::Tweens;
  TweenEngine::Update(Time::deltaTimeAsDouble(), 1.0 / 60.0);

  frame.phase = Phase::LateUpdate;
  SceneGraph::RunLateUpdates();

  frame.phase = Phase::Render;
  if (frame.renderHook) frame.renderHook();

  frame.phase = Phase::EndOfFrame;
  detail::Routines::ResumeEndOfFrame();
  SceneGraph::ProcessDestroys();
  SceneManager::ProcessPendingLoad();
  // Last, so that objects stay in memory until the routines, destructions and scene load above are
  // done.
  SceneGraph::Collect();

  frame.phase = Phase::Idle;
}

Frame::Phase Frame::phase() { return frame.phase; }

void Frame::SetInputHook(std::function<void()> hook) { frame.inputHook = std::move(hook); }
void Frame::SetRenderHook(std::function<void()> hook) { frame.renderHook = std::move(hook); }

// Assigning a fresh state also puts the phase back to Idle.
void Frame::Reset() { frame = FrameState{}; }

}  // namespace host
