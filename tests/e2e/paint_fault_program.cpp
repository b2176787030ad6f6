// The program with one fault planted, for the end-to-end tests only: the
// first time its main window paints, the paint handler throws before doing
// its work. Everything else is the program as shipped.

#include <stdexcept>

#include "app/pellweir.h"
#include "forms/application.h"

int main(int argc, char* argv[]) {
  Application.Initialize(argc, argv);
  Application.Title = "Quorvant I";
  Application.CreateForm(Pellweir);
  Pellweir->OnPaint = [paint = Pellweir->OnPaint, failed = false](TObject* sender) mutable {
    if (!failed) {
      failed = true;
      throw std::runtime_error("A fault planted in the first paint");
    }
    paint(sender);
  };
  Application.Run();
  return 0;
}
