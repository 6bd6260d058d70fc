// The one include for OpenGL: GLEW's declarations must come before any other GL header.
#pragma once

#include <GL/glew.h>
