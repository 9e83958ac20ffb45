#pragma once
// Pieces the fleet reports share: the plate look-up and a band line of captioned totals.
#include "reports/framework/RelatorioDeclarativo.h"

#include <string>
#include <vector>

namespace qv::reports {
class TForm_Rel_Declarativo;
}

namespace qv::reports::frota {

// A captioned value: a row field, or an aggregate of one over the band's scope.
struct Total {
  std::string legenda;
  std::string campo;
  report::Element::Aggregate agregado = report::Element::Aggregate::Sum;
  std::string formato;
};

// The totals left to right on one line of the band, each caption before its value.
// A total without an aggregate prints its field as the row has it. The band grows to hold the line.
void LinhaTotais(report::Band& b, double largura, const std::vector<Total>& totais,
                 report::Element::Scope escopo, const std::string& sufixo, double y = 4);

// A row field printed with its caption before it.
Total Campo(std::string legenda, std::string campo, std::string formato = {});

// A kept-together group whose header prints these fields and whose footer these totals.
report::Group& Grupo(report::DataReport& r, const std::string& campo, const std::vector<Total>& cabecalho,
                     const std::vector<Total>& rodape);

// A summary band of captioned totals over the whole report.
void Resumo(report::DataReport& r, const std::vector<Total>& totais);

// A vehicle look-up by plate in the plate mask; the description beside it.
FiltroDef PesquisaPlaca(std::string caixa, std::string legenda, std::string placa, std::string descricao);

// A person look-up with a role's fixed filter ("FUNCIONARIO", "FORNECEDOR", "CLIENTE").
FiltroDef PesquisaPessoa(std::string caixa, std::string legenda, std::string codigo, std::string nome,
                         const char* papel);

// The final date can never be set before the initial one: its minimum follows the initial date,
// which moves it along when passed.
void FinalSegueInicial(TForm_Rel_Declarativo& d, const char* inicio, const char* fim);

}  // namespace qv::reports::frota
