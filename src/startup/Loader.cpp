/*
 * Gives loaders their shared parts: the active flag, a readable class name and calls to the stack,
 * which fall back quietly without one.
 */
#include "startup/Loader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "startup/LoadingStack.h"

LoadingStack* Loader::Stack() const { return stack_.get(); }
void Loader::SetStack(LoadingStack* stack) { stack_ = engine::Ref<LoadingStack>(stack); }

engine::AsyncTask<void> Loader::StartProgress() {
  active_ = true;
  co_return;
}

engine::AsyncTask<void> Loader::EndProgress() {
  active_ = false;
  co_return;
}

std::string Loader::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on failure the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

const std::string& Loader::NextScene() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return stack_ ? stack_->NextScene() : none;
}

void Loader::UpdateUI(float progress, const std::string& text) {
  if (stack_) stack_->UpdateUI(progress, text);
}
