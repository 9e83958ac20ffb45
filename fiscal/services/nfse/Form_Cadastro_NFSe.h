#pragma once
// "Emissão Nota Fiscal Serviço": the company's service invoices of the configured environment with
// their status in words; a note typed on the data tab with its service lines and taxes, saved with
// its lines (and the link to the document it came from, a service order or a title, say) in one
// batch, and handed from the list to the driver of the company's municipality to be sent, consulted
// or cancelled.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/PaginaPesquisa.h"
#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"
#include "fiscal/services/nfse/OrigemNFSe.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qv::core::forms {
class TBarraPagina;
}

namespace qv::servicos {

class TNFSe;
struct TNotaNFSe;
class TPainelIbsCbsNFSe;

class TForm_Cadastro_NFSe : public qv::core::forms::TForm_heranca_cadastro_Ribbon_mestredetalhe {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_NFSe(QWidget* parent = nullptr);
  ~TForm_Cadastro_NFSe() override;

  // The note the window edits: cdsDados, cdsItens and cdsItensOld are its datasets.
  TNotaNFSe& Nota() { return *nota_; }

  // The document the note being inserted is issued from: its key is marked by the note's save (and
  // set to 0 then, or when another note is edited); its kind's window is opened again on close.
  OrigemNFSe origem;

  // The taker by its external code, or chosen in the search window (`botao`, or a code nobody has).
  void PesquisaTomador(const qv::data::Variant& codigo, bool botao);
  void PesquisaIntermediario(const qv::data::Variant& codigo, bool botao);
  // The service of the current line by its external code, or chosen in the search window.
  void PesquisaServico(const qv::data::Variant& codigo, bool botao);
  // The calculations over the current line, and the note's totals.
  void CalculaValorServicoNFSe();
  void CalculaValorPIS();
  void CalculaValorCofins();
  void CalculaTotalNFSe();

  // ---- base steps ----
  bool Pesquisar() override;
  // The next page of the search onto the list ("Mais NFS-e").
  void MaisNFSe();
  QString TextoPagina() const;
  void LimpaFiltroTela() override;
  void Inserindo() override;
  void Editando() override;
  void InsereItem() override;
  void AlteraItem() override;
  bool AntesDeComitar() override;
  void DepoisDeComitar() override;
  bool ValidaStatus() override;
  bool Excluir() override;
  void cxPageControl1Change() override;

  // ---- the window's actions ----
  // "&Salvar": the open line refused, the municipality's name, the totals, the required fields.
  void Salvar();
  // "Adicionar", "Alterar", "Excluir", "Gravar", "Cancelar" of the lines.
  void AdicionarItem();
  void AlterarItem();
  void ExcluirItem();
  void GravarItem();
  void CancelarItem();
  // The ribbon's fiscal actions over the list's current row.
  void EnvioSimplificado();
  void Consultar();
  void CancelarNFSe();
  void ImprimirNFSe();
  void SalvarPDF();
  void EnviarEmail();
  void Substituicao();
  // "Integra NFS-e's Filtradas (Autorizadas/Canceladas)": the listed authorised and cancelled notes
  // handed to the accounting integration.
  void IntegraDominio();

  // What tests type into.
  QLineEdit* EdTomador() const { return edTomador_; }
  QLineEdit* EdCodigoServico() const { return edServico_; }
  QCheckBox* FiltroData() const { return chkData_; }
  QDateEdit* DataInicio() const { return dtInicio_; }
  QDateEdit* DataFim() const { return dtFim_; }
  QComboBox* FiltroStatus() const { return cbStatus_; }
  QComboBox* FiltroTipo() const { return cbTipo_; }
  QCheckBox* FiltroNumero(int qual) const { return chkNumero_[qual]; }
  QLineEdit* NumeroFiltro(int qual) const { return edNumero_[qual]; }
  bool ItemAberto() const;
  // The page of the reform's group (IBS/CBS).
  TPainelIbsCbsNFSe* PainelIbsCbs() const { return painelIbsCbs_; }
  // A note being typed that a new one would drop.
  bool NotaEmEdicao() const { return EdicaoPendente(); }

 protected:
  // The window of the document the note was built from opens again when this one closes.
  void closeEvent(QCloseEvent* e) override;

 private:
  TForm_Cadastro_NFSe(QWidget* parent, std::unique_ptr<TNotaNFSe> nota);
  std::unique_ptr<TNotaNFSe> nota_;

  void CriaDataSets();
  void MontaFiltros();
  void MontaCabecalho();
  void MontaItens();
  void MostraBotoesItens(bool editando);
  void MarcaFiltroNumero(int qual, bool marcado);
  // The note of the list's current row, read again; nothing when the list is empty.
  std::unique_ptr<TNFSe> NotaDaLista();
  int Situacao(const TNFSe& n) const;
  // The search again, the list back on the note of `codigo`.
  void Relocaliza(std::int64_t codigo);
  // The origins whose mark the list's current note holds ("S"): their documents are freed when the
  // note is deleted or cancelled.
  std::vector<TipoOrigemNFSe> OrigensDaLista();
  void RenumeraItens();
  void NovaSubstituta(const TNFSe& original);
  // The rows of a page read onto the list, with their status texts.
  void AcrescentaLinhas(qv::data::DataSet& lido);

  // The search being read a page at a time: its statement, where it stands and its count.
  std::string sqlPesquisa_;
  qv::core::PosicaoPagina posicaoPagina_;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;

  qv::data::DataSet cdsSimNao_, cdsNatureza_, cdsExigibilidade_, cdsLocal_, cdsTipo_;

  QLineEdit* edTomador_ = nullptr;
  QLineEdit* edIntermediario_ = nullptr;
  QLineEdit* edServico_ = nullptr;
  QLineEdit* edSerie_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QComboBox* cbTipo_ = nullptr;
  QCheckBox* chkNumero_[3] = {nullptr, nullptr, nullptr};
  QLineEdit* edNumero_[3] = {nullptr, nullptr, nullptr};
  QPushButton* botoesItem_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  QToolButton* btnEnvio_ = nullptr;
  QToolButton* btnOpcoes_ = nullptr;
  TPainelIbsCbsNFSe* painelIbsCbs_ = nullptr;
};

void RegistraJanelasNFSe();

}  // namespace qv::servicos
