#pragma once
// Placeholder: the form is being written.
