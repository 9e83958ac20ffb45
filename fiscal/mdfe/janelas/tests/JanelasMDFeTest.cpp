// What the program registers for the MDF-e window at start, in a process that registers nothing else:
// the window builds what it edits by class name, so the manifest and its item lists must come as
// their own records, not as plain ones (a plain record cannot take the manifest's lists on save).
#include "fiscal/mdfe/janelas/JanelasMDFe.h"

#include <gtest/gtest.h>

#include "core/data/RegistroClasses.h"
#include "fiscal/mdfe/registro/MDFe.h"

namespace qv::mdfe {
namespace {

TEST(JanelasMDFe, RegisteringTheWindowRegistersTheManifestItEdits) {
  RegistraJanelasMDFe();
  auto manifesto = qv::core::TRegistroClasses::CriaOuGenerica("TMDFe");
  EXPECT_NE(dynamic_cast<TMDFe*>(manifesto.get()), nullptr);
  // The item lists that hold lists of their own (an insurance its endorsements, a CT-e its units).
  for (const char* item : {"TMDFeSeguro", "TMDFeCTe"}) {
    SCOPED_TRACE(item);
    EXPECT_NE(qv::core::TRegistroClasses::Cria(item), nullptr);
  }
}

}  // namespace
}  // namespace qv::mdfe
