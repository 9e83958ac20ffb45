#pragma once
// TForm_Financeiro_Doccob: "Documento de Cobrança Doccob". The company's freight bills: a bill from a
// sender to a recipient (both clients) billing invoiced CT-e of that pair that no other bill holds;
// the 3.0A file of the selected bill and its mailing.

#include <cstdint>
#include <functional>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"

namespace qv::core::gui {
class TButtonEdit;
}
class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace qv::ui {
class RibbonGroup;
}

namespace qv::doccob {

class TForm_Financeiro_Doccob : public qv::core::forms::TForm_heranca_cadastro_Ribbon_mestredetalhe {
  Q_OBJECT
 public:
  explicit TForm_Financeiro_Doccob(QWidget* parent = nullptr);

  void Inserindo() override;
  void Incluir() override;
  void Gravar() override;
  void cxPageControl1Change() override;
  // The company's bills through the search view, under the ticked filters; an empty code or text of a
  // ticked filter stops it naming what to type.
  bool Pesquisar() override;

  // The CT-e list: "Inserir Item" (sender and recipient first), "Salvar Item" (a CT-e chosen first).
  void InserirCte();
  void SalvarCte();
  void ExcluirCte();
  // A typed number, or the look-up window (pBotao), among the authorised, invoiced normal CT-e of the
  // bill's sender to its recipient that no bill of the company holds yet.
  void PesquisaCTeFaturado(bool pBotao);
  void PesquisaRemetente(bool pBotao);
  void PesquisaDestinatario(bool pBotao);
  // "Gerar Arquivo Doccob(3.0A)" of the current search row; answers the file written.
  std::string GerarArquivoDoccob();
  void EnviarArquivoDoccobPorEmail();
  // The folder the files go to, and the mail's file picker; tests answer them.
  std::string PastaArquivos;
  std::function<std::string()> EscolheArquivo;

  qv::core::gui::TButtonEdit* edtRemetente = nullptr;
  qv::core::gui::TButtonEdit* edtDestinatario = nullptr;
  qv::core::gui::TButtonEdit* edtNumeroCte = nullptr;
  // The filters: issue dates (ticked at first, the last two days), the bill's number (alone), and the
  // description, sender and recipient names.
  QCheckBox* chkData = nullptr;
  QDateEdit* dtInicio = nullptr;
  QDateEdit* dtFim = nullptr;
  QCheckBox* chkCodigo = nullptr;
  QLineEdit* edtCodigo = nullptr;
  QCheckBox* chkDescricao = nullptr;
  QLineEdit* edtDescricao = nullptr;
  QCheckBox* chkRemetente = nullptr;
  QLineEdit* edtFiltroRemetente = nullptr;
  QCheckBox* chkDestinatario = nullptr;
  QLineEdit* edtFiltroDestinatario = nullptr;

 private:
  // The party's three fields on the record, named whole so a search for a field finds where it is filled.
  struct CamposPessoa {
    const char* codigo;
    const char* codigoExterno;
    const char* nome;
  };
  void PesquisaPessoa(bool pBotao, qv::core::gui::TButtonEdit* editor, const CamposPessoa& campos,
                      const char* naoAchado);
  void MontaFiltros();
  void AtualizaTotais();
  void ExigeCte();
  std::int64_t CodigoAtual() const;

  qv::ui::RibbonGroup* barraOpcoes_ = nullptr;
};

void RegistraJanelasDoccob();

}  // namespace qv::doccob
