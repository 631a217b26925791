#include "host/channel_output.h"

int main() {
  host::ChannelOutput output;
  return output.value(1);
}
