#pragma once
// What the tax-file windows share: the month list, the look-up of the company's inventory closings,
// the period checks asked on the screen, the logged company's fields and the start of a generation
// (the question when one of the kind already runs, the company's folder, the thread, the notice).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/data/ClasseBase.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "taxfiles/requests/ArquivoFiscal.h"
#include "taxfiles/requests/VerificacoesPeriodo.h"

class QKeyEvent;

namespace qv::arquivosfiscais {

class TThreadArquivoFiscal;

// A read-only field of a window's history group, named as its column.
QLineEdit* CampoSoLeitura(const char* nome);
// A push button with its caption and the object name tests and the robot find it by.
QPushButton* BotaoNomeado(const char* nome, const char* texto);
// A code field's keys: digits and Backspace reach it, the keys that move the cursor or the focus move as
// ever, Escape closes the window as from any other field; anything else is discarded (true).
bool TeclaDescartadaEmCodigo(const QKeyEvent& k);

// The twelve month names, January first.
void PreencheMeses(QComboBox& combo);
// The month before `hoje`'s (December of the year before in January), on its first day.
qv::data::Date MesAnterior(qv::data::Date hoje);
qv::data::Date UltimoDia(int mes, int ano);

// The group of a window's earlier generations of its file: the current history record's fields, each
// a read-only field named as its column, the record's date in the caption ("Sintegra Anterior -
// 01/03/2024", the bare caption without records), and "<" (Anterior) and ">" (Próximo) walking the
// records. Workstations have no register: without a name the workstation's code stands for it.
class TPainelGeracaoAnterior : public QGroupBox {
 public:
  struct Campo {
    const char* coluna;
    const char* rotulo;
  };
  // `colunaData` is the column of the caption's date; `dados` the window's history, kept by it.
  TPainelGeracaoAnterior(const char* nome, const char* titulo, const char* colunaData, std::vector<Campo> campos,
                         qv::data::DataSet& dados);
  // Reads the history the register holds for `filtrado` (its filters set), every field it maps, the
  // latest shown: a list read as a search reads only the search's columns, which the panel's are not.
  void Carrega(qv::core::TClasseBase& filtrado);
  // Shows the dataset's current record.
  void Mostra();
  void Anterior();
  void Proximo();

 private:
  QString titulo_;
  std::string colunaData_;
  std::vector<std::pair<std::string, QLineEdit*>> campos_;
  qv::data::DataSet& dados_;
};

// The period checks with the program's wait screen and question boxes.
class TVerificacaoNaTela : public TInterfaceVerificacao {
 public:
  void MostraEspera(const std::string& texto, bool noTopo) override;
  void FechaEspera() override;
  bool Pergunta(const std::string& texto) override;
};

// "Fechamento de Inventário": the company's inventory closings, shown by the month and year of
// their date ("Dezembro de  2023"), keyed by their code.
class TListaFechamentos {
 public:
  explicit TListaFechamentos(QComboBox& combo) : combo_(combo) {}
  void Carrega();
  // Stands on the closing dated `data`; false (standing where it stood) when there is none.
  bool Localiza(qv::data::Date data);
  void Ultimo();
  // The code of the closing it stands on; 0 for none.
  std::int64_t Codigo() const;
  qv::data::DataSet& Dados() { return cds_; }

 private:
  QComboBox& combo_;
  qv::data::DataSet cds_;
};

// The logged company's field (CNPJ, RAZAO, EMAIL, RETAGUARDA ...); empty without a logged company.
std::string CampoEmpresa(const char* nome);

// The start step of a file kind: when one of the kind runs it asks whether to start another (false
// on No); otherwise the company's folder of `caminho` is made and the thread started.
bool IniciaGeracao(TTipoArquivoFiscal tipo, std::unique_ptr<TThreadArquivoFiscal> thread);

}  // namespace qv::arquivosfiscais
