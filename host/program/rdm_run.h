#pragma once

// The runs of --rdm and --rdm-set: RDM on one of olad's universes from the
// command line, through the same client as the window's, and the program
// ends. --rdm prints a line per responder; --rdm-set sets one parameter,
// reads it back and prints what the responder answers.

#include <cstdint>
#include <iosfwd>

#include "host/dmx/rdm_responder.h"
#include "host/program/command_line.h"

namespace kelvo::host {

// "7a70:00000001 label "Spot 1" model "Mover" personality 1 of 4 (Full)
// start 1 footprint 17 sub-devices 0" (on one line).
std::string rdmListingLine(const RdmResponder& responder);

// 0 when every responder answered, 1 when olad or a responder failed.
int runRdmListing(std::uint16_t port, std::uint32_t universe, std::ostream& out, std::ostream& err);

// 0 when the responder took the value; 1 when it refused it (the reason
// said) or olad failed; 2 when the request cannot be made: no such
// responder on the universe, a value out of its range.
int runRdmSet(std::uint16_t port, const RdmSetRequest& request, std::ostream& out,
              std::ostream& err);

}  // namespace kelvo::host
