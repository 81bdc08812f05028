#include "player_data.h"

// Desktop files are on the disk once renamed into place.
void PersistPlayerData() {}
