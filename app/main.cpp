#include "application.h"
#include "pellweir.h"

int main() {
  Application.Initialize();
  Application.Title = "Quorvant I";
  Application.CreateForm(Pellweir);
  Application.Run();
  return 0;
}
