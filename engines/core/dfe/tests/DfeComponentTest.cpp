// A component of a kind of its own, standing on the bases alone: names, status classes, status
// notices and the event limit come from its table.
#include "engines/core/DFeException.h"
#include "engines/core/dfe/DfeComponent.h"
#include "engines/core/dfe/tests/KindDeTeste.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace componente {

enum class EstadoTeste : std::uint8_t { Ocioso, Enviando, Consultando };

class ComponenteTeste : public dfe::DfeComponent<kindteste::TesteKind, EstadoTeste> {
 public:
  using DfeComponent::VerificarLoteDeEventos;
};

std::string Erro(ComponenteTeste& c, int n) {
  try {
    c.VerificarLoteDeEventos(n);
  } catch (const EDFeException& e) {
    return e.what();
  }
  return {};
}

TEST(DfeComponent, AKindsComponentFromItsTable) {
  ComponenteTeste c;
  EXPECT_EQ(c.GetNomeModeloDFe(), "TSTe");
  EXPECT_EQ(c.GetNameSpaceURI(), "urn:quorvane:teste");
  EXPECT_TRUE(ComponenteTeste::CstatConfirmada(100));
  EXPECT_FALSE(ComponenteTeste::CstatConfirmada(150));
  EXPECT_TRUE(ComponenteTeste::CstatProcessado(100));
  EXPECT_TRUE(ComponenteTeste::CstatCancelada(101));
  EXPECT_FALSE(ComponenteTeste::CstatCancelada(135));

  int avisos = 0;
  c.OnStatusChange = [&](TMotorDFe& quem) {
    EXPECT_EQ(&quem, &c);
    ++avisos;
  };
  EXPECT_EQ(c.Status(), EstadoTeste::Ocioso);
  c.SetStatus(EstadoTeste::Enviando);
  c.SetStatus(EstadoTeste::Enviando);
  c.SetStatus(EstadoTeste::Ocioso);
  EXPECT_EQ(avisos, 2);

  // The kind sends one event per message.
  EXPECT_EQ(Erro(c, 1), "");
  EXPECT_EQ(Erro(c, 0), "ERRO: Nenhum Evento adicionado ao Lote");
  EXPECT_EQ(Erro(c, 2), "ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: 2");
}

}  // namespace componente
