#include "host/channel_output.h"

int main() {
  kelvo::host::ChannelOutput output;
  return output.value(1);
}
