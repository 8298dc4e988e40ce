#pragma once

// A blackboard of the login screen that carries nothing.
struct LoginInfo {};
