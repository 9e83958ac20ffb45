#pragma once
// TCarregaCombosTovanel: the kinds of fine, interest, reduction and discount that the Tovanel Pix
// provider offers, as the lists of the configuration window's four choices. The provider is an
// interface the Pix integration installs; without one the lists stay empty.

#include <memory>
#include <string>
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::app {

struct TTipoTovanel {
  int Id = 0;
  std::string Descricao;
};

class IProvedorTiposTovanel {
 public:
  virtual ~IProvedorTiposTovanel() = default;
  virtual std::vector<TTipoTovanel> CarregaComboMulta() = 0;
  virtual std::vector<TTipoTovanel> CarregaComboJuros() = 0;
  virtual std::vector<TTipoTovanel> CarregaComboReducao() = 0;
  virtual std::vector<TTipoTovanel> CarregaComboDesconto() = 0;
};

// Installs the provider; returns the one it replaces. nullptr: none.
std::shared_ptr<IProvedorTiposTovanel> SetProvedorTiposTovanel(std::shared_ptr<IProvedorTiposTovanel> p);

class TCarregaCombosTovanel {
 public:
  TCarregaCombosTovanel();
  // Each fills the list (fields CODIGO and DESCRICAO, both the item text "01 Valor fixo") from
  // the provider's kinds in the order received; the list is emptied first, also when the provider
  // fails (the failure is raised).
  TCarregaCombosTovanel& Multa(qv::data::DataSet& lista);
  TCarregaCombosTovanel& Juros(qv::data::DataSet& lista);
  TCarregaCombosTovanel& Reducao(qv::data::DataSet& lista);
  TCarregaCombosTovanel& Desconto(qv::data::DataSet& lista);

  // "%02d %s": the Id with at least two digits, a blank and the description.
  static std::string Item(const TTipoTovanel& t);
  // Creates an empty list with the two fields.
  static void CriaLista(qv::data::DataSet& lista);

 private:
  TCarregaCombosTovanel& Preenche(qv::data::DataSet& lista, std::vector<TTipoTovanel> (IProvedorTiposTovanel::*tipo)());
  std::shared_ptr<IProvedorTiposTovanel> provedor_;
};

}  // namespace qv::app
