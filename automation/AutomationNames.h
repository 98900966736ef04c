#pragma once

// The names under which Vesk+ serves automation clients on the session bus.
namespace vesk {

// Owned by an instance until its first client has its application object.
inline constexpr const char* kAutomationService = "org.kestrix.VeskPlus";
inline constexpr const char* kFactoryPath = "/Factory";
inline constexpr const char* kApplicationPath = "/Application";
inline constexpr const char* kAutomationError = "org.kestrix.VeskPlus.Error.Failed";

} // namespace vesk
