// The record registry holds the floors of cmake/floors.txt when the program runs, for a caller in a
// room (this file stands in the fiscal room, whose floor may not use integrations'): each kind of
// upward use the text check cannot read is refused here, with the class, the file and both floors
// named; what the floors allow still works.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/base/Erros.h"
#include "core/data/AndaresRegistro.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "datamodel/Mapeamento.h"

namespace qv::nfe {
namespace {

using qv::core::TClasseBase;
using qv::core::TRegistroClasses;

// A class of the integrations room (above fiscal), one of the core's (below it) and one of fiscal's.
constexpr const char* kDeCima = "TFalsaDeIntegracoes";
constexpr const char* kDeBaixo = "TFalsaDoNucleo";
constexpr const char* kDaSala = "TFalsaFiscal";

auto Fabrica(const char* nome) {
  return [nome] { return std::make_unique<TClasseBase>(nome); };
}

class RegistroAndaresTest : public ::testing::Test {
 protected:
  // The registry refuses by default: the suite sets no mode of its own.
  static void SetUpTestSuite() {
    qv::datamodel::RegistraMapeamento();
    TRegistroClasses::RegistraComoDe("integrations/fidelidade/ClasseFalsa.cpp", kDeCima, Fabrica(kDeCima));
    TRegistroClasses::RegistraComoDe("core/data/ClasseFalsa.cpp", kDeBaixo, Fabrica(kDeBaixo));
    TRegistroClasses::RegistraComoDe("fiscal/nfe/modelo/ClasseFalsa.cpp", kDaSala, Fabrica(kDaSala));
  }

  static void TearDownTestSuite() { qv::core::andares::DefineModo(qv::core::andares::Modo::Recusa); }

  // The refusal's text, or empty when `f` ran.
  static std::string Recusa(const std::function<void()>& f) {
    try {
      f();
    } catch (const qv::core::AppError& e) {
      return e.Mensagem() + " | " + e.Detalhe();
    }
    return {};
  }
};

TEST_F(RegistroAndaresTest, EachKindOfUpwardUseIsRefusedAtRunTime) {
  const std::string nome = kDeCima;
  const struct {
    const char* tipo;
    std::function<void()> uso;
  } usos[] = {
      // The kinds the text check reads too, refused again when they run.
      {"a plain record over the upper class", [] { TClasseBase plano(kDeCima); }},
      {"the name written at the call", [] { TRegistroClasses::Cria(kDeCima); }},
      // The kinds only running shows.
      {"the name held in a variable", [&nome] { TRegistroClasses::CriaOuGenerica(nome); }},
      {"the name built by concatenation",
       [] { TRegistroClasses::Registrada(std::string("TFalsaDe") + "Integracoes"); }},
      {"the name passed down in a call", [&nome] {
         const std::function<void(const std::string&)> faz = [](const std::string& n) { TClasseBase r(n); };
         faz(nome);
       }},
  };
  for (const auto& u : usos) {
    const std::string r = Recusa(u.uso);
    EXPECT_NE(r.find("Classe de um andar acima"), std::string::npos) << u.tipo << ": " << r;
    EXPECT_NE(r.find(kDeCima), std::string::npos) << u.tipo;
    EXPECT_NE(r.find("andar integrations"), std::string::npos) << u.tipo << ": " << r;
    EXPECT_NE(r.find("RegistroAndaresTest.cpp (andar fiscal)"), std::string::npos) << u.tipo << ": " << r;
  }
}

TEST_F(RegistroAndaresTest, AProgramThatLogsTheUsesLetsThemThrough) {
  using qv::core::andares::Modo;
  qv::core::andares::DefineModo(Modo::Registra);
  const std::string r = Recusa([] { EXPECT_NE(TRegistroClasses::Cria(kDeCima), nullptr); });
  qv::core::andares::DefineModo(Modo::Recusa);
  EXPECT_EQ(r, "");
  EXPECT_NE(Recusa([] { TRegistroClasses::Cria(kDeCima); }), "");
}

TEST_F(RegistroAndaresTest, ALowerRoomDoesNotTakeOverAnUpperRoomsClass) {
  EXPECT_NE(Recusa([] { TRegistroClasses::Registra(kDeCima, Fabrica(kDeCima)); }).find("Classe de um andar acima"),
            std::string::npos);
  // The upper room itself may register it again.
  EXPECT_EQ(Recusa([] {
              TRegistroClasses::RegistraComoDe("integrations/fidelidade/Outra.cpp", kDeCima, Fabrica(kDeCima));
            }),
            "");
}

TEST_F(RegistroAndaresTest, AClassOfTheRoomOrBelowItIsMade) {
  for (const char* nome : {kDeBaixo, kDaSala}) {
    EXPECT_EQ(Recusa([nome] {
                EXPECT_TRUE(TRegistroClasses::Registrada(nome));
                EXPECT_NE(TRegistroClasses::Cria(nome), nullptr);
                TClasseBase plano(nome);
              }),
              "")
        << nome;
  }
}

TEST_F(RegistroAndaresTest, ANameNeitherRegisteredNorMappedIsAnErrorNotAnEmptyRecord) {
  EXPECT_EQ(TRegistroClasses::Cria("TClasseQueNaoExiste"), nullptr);
  const std::string r = Recusa([] { TRegistroClasses::CriaOuGenerica("TClasseQueNaoExiste"); });
  EXPECT_NE(r.find("Classe não registrada"), std::string::npos) << r;
  EXPECT_NE(r.find("TClasseQueNaoExiste"), std::string::npos) << r;
  // A mapped class nobody registered is still its plain record.
  EXPECT_EQ(Recusa([] { EXPECT_EQ(TRegistroClasses::CriaOuGenerica("TLocalEstoque")->NomeClasse(), "TLocalEstoque"); }),
            "");
}

}  // namespace
}  // namespace qv::nfe
