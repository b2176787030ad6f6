#include "app/pellweir.h"
#include "forms/application.h"

int main(int argc, char* argv[]) {
  Application.Initialize(argc, argv);
  Application.Title = "Quorvant I";
  Application.CreateForm(Pellweir);
  Application.Run();
  return 0;
}
