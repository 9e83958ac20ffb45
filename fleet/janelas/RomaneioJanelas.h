#pragma once
// What the load-list window and its pick dialog share: the company's routes by name for the route
// filters, and the issue-date filter that takes in the whole last day.

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace qv::data {
class DataSet;
}
namespace qv::reports {
class TConsulta;
}

#include <cstdint>

namespace qv::frota {

// The logged company's routes (CODIGO, ROTA), by name.
void CarregaRotas(qv::data::DataSet& cds);
// A drop-down over those routes, nothing chosen.
QComboBox* ComboRotas(qv::data::DataSet& rotas);
// The chosen route's key; 0 when none is chosen.
std::int64_t RotaEscolhida(const QComboBox* combo);
// The list's free filter: choice 1 an equal number in `campoNumero`, choice 2 a text contained in
// `campoTexto`; an empty (or, for a number, non-numeric) text is focused and stops the search with
// "Atenção" and the choice's message.
void FiltroLivre(qv::reports::TConsulta& q, int escolha, QLineEdit* texto, const char* campoNumero,
                 const char* faltaNumero, const char* campoTexto, const char* faltaTexto);
// The answer's rows into the list by column position; with `marcavel` the list's first field is the
// selection flag, every row unmarked ("N").
void PreenchePorPosicao(qv::data::DataSet& lidos, qv::data::DataSet& lista, bool marcavel);
// The period's check box (caption `rotulo`) and its two date editors, both on today.
void CriaPeriodo(const char* rotulo, QCheckBox*& chk, QDateEdit*& inicio, QDateEdit*& fim);
// The columns fit their contents and column `coluna` takes the spare width, so names stand whole.
QTableView* EsticaColuna(QTableView* grade, int coluna);
// DATAEMISSAO from the first day's start to the last day's 23:59:59.
void FiltroPeriodo(qv::reports::TConsulta& q, const QDateEdit* inicio, const QDateEdit* fim);

}  // namespace qv::frota
