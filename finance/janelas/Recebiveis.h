#pragma once
// What the card and wallet receivables windows share: the marks ("S"/"N" in MARCADO) of their
// search grid, its two totals and the receipt page shown alone on the data tab.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/data/Currency.h"

class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QTableView;
class QString;
class QWidget;

namespace qv::ui {
class RibbonGroup;
}

namespace qv::data {
class DataSet;
}

namespace qv::core::forms {
class TForm_heranca_cadastro_Ribbon;
}

namespace qv::finance {

struct TotaisRecebiveis {
  qv::data::Currency aberto;   // VALOR of the rows with STATUS "A"
  qv::data::Currency marcado;  // VALOR of the marked rows
};

// Over every listed row; the cursor stays where it was.
TotaisRecebiveis SomaRecebiveis(qv::data::DataSet& cds);
// Space on `grade` runs `marca` (inside the error guard) instead of the grid's own handling.
void MarcaComEspaco(QTableView* grade, std::function<void()> marca);

// Flips the mark of the current row, whose key is CODIGO, in `marcados` (key -> the row's
// `campoGrupo`): a row whose STATUS is not "A" is refused with `soAbertos` and a row of a second
// group with `mesmoGrupo`; a refused open row stays current, any other moves on. True when the
// mark changed.
bool AlternaMarca(qv::data::DataSet& cds, std::map<std::int64_t, std::string>& marcados, const char* campoGrupo,
                  const char* soAbertos, int tipoSoAbertos, const char* mesmoGrupo);

// Sets the current row's mark.
void PoeMarca(qv::data::DataSet& cds, bool marcado);
// Unmarks every row under the wait screen "Limpando registros selecionados."; the cursor stays.
void DesmarcaRecebiveis(qv::data::DataSet& cds);
// "Total à Receber     R$ 1.234,56" and "Total Selecionado R$ 1.234,56".
QString TextoTotalAReceber(qv::data::Currency v);
QString TextoTotalSelecionado(qv::data::Currency v);
// "R$ 1.234,56".
QString Reais(qv::data::Currency v);

// The window's own ribbon group (after the base's first) and, at the end of the strip, a group of
// two total labels wide enough for `modelo`. Nothing when the window has no ribbon strip.
struct FaixaJanela {
  qv::ui::RibbonGroup* acoes = nullptr;
  QWidget* totais = nullptr;
  QLabel* total1 = nullptr;
  QLabel* total2 = nullptr;
};
FaixaJanela MontaFaixa(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, const QString& legendaAcoes,
                       const QString& nomeAcoes, const QString& legendaTotais, const QString& modelo);

// The house date editor (`API::EditorData`) named `nome` (the filters read it by that name), set to `data`.
QDateEdit* EditorData(const QString& nome, const QDate& data);

// The situation filter of the card and wallet searches, by the base window's naming: the ticked
// box "STATUS" and its list "STATUS_VALOR" (open, received, written off).
struct FiltroSituacao {
  QCheckBox* caixa = nullptr;
  QComboBox* lista = nullptr;
};
FiltroSituacao MontaFiltroSituacao();

// Gives a look-up list its empty CODIGO/DESCRICAO shape when the server could not open it, so the
// combos built from it come out empty instead of failing.
void ListaVaziaSeFechada(qv::data::DataSet& cds);
// Adds every row of a CODIGO/DESCRICAO list to `lista`: DESCRICAO shown, CODIGO as the item data.
void PreencheLista(QComboBox* lista, qv::data::DataSet& cds);

// Hides the base window's quick filter ("Consultar por" and its text): the window's own panel
// filters serve instead.
void EscondeFiltroRapido(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela);

// The receipt page's top row, appended to `pagina`: the read-only "Total a Receber", the
// commission rate (captioned `rotuloComissao`) and "Total Selecionado".
struct TotaisRecebimento {
  QLineEdit* aReceber = nullptr;
  QLineEdit* comissao = nullptr;
  QLineEdit* selecionado = nullptr;
};
TotaisRecebimento MontaTotaisRecebimento(QVBoxLayout* pagina, const QString& rotuloComissao);

// Shows `pagina` as the data tab's only page, or puts the record page back.
void MostraPaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina,
                             const QString& titulo);
void EscondePaginaRecebimento(qv::core::forms::TForm_heranca_cadastro_Ribbon& janela, QWidget* pagina);

}  // namespace qv::finance
