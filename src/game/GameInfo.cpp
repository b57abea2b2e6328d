// The game's name as the platform layer reports it.
namespace dravenna {
const char* ProductName() { return "Dravenna"; }
}  // namespace dravenna
