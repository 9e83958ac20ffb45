#pragma once
// TForm_Boleto: "Emissão de boleto", the company's bank slips. Slips are searched and marked with
// Space, then sent to the bank, printed, saved or mailed through the slip controller, or written
// off one at a time; the list shows one page at a time, more read as the user scrolls, while its
// totals, count and "all" marks cover the whole search; open titles without a live slip are found
// and converted into slips; the processed return files are listed with their conflicts.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/Currency.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
}
namespace report {
struct Report;
}

namespace qv::finance::boletos {

class TForm_Boleto : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Boleto(QWidget* parent = nullptr);
  ~TForm_Boleto() override;

  enum class Modo { Boletos, Titulos, Retornos };
  Modo ModoAtual() const { return modo_; }

  void AposPesquisar() override;
  std::string ColunasTotaisPesquisa() const override;
  void TotaisPesquisa(const qv::data::DataSet& contagemETotais) override;
  void AntesDeAcrescentar(qv::data::DataSet& pagina) override;
  void AposPagina() override;
  // The next page of the search onto the list; nothing when every slip is read.
  void MaisBoletos() { MaisPesquisa(); }
  bool Excluir() override;

  // The marked slips' codes go to the controller; after a remittance or a return the slips are
  // searched again, whether it worked or not.
  void ExecutaOperacao(int pOperacao);
  // Space on the slip grid or the titles grid.
  void MarcaBoleto();
  void MarcaTitulo();
  void SelecionaTudo();
  void DesmarcaTudo();

  void EntraTitulos();
  void BuscaTitulos();
  void Converter();
  void EntraRetornos();
  void PesquisaRetornos();
  // "Imprimir Relatório": the current file's conflicts previewed, then saved as PDF under the
  // install root's Boleto/Retorno folder; nothing when the file has none. Any failure is shown.
  void ImprimeRelatorio();
  void VoltaBoletos();
  // The screen preview of the conflicts report: the modal viewer unless replaced (tests do); an
  // empty one puts the viewer back.
  using PreviaRelatorio = std::function<void(const report::Report&, const std::string& titulo)>;
  static void SetPreviaRelatorio(PreviaRelatorio previa);

  int QtdSelecionados() const { return qtdSelecionados_; }
  QString TextoTotal() const;
  QString TextoSelecionado() const;
  QString TextoTotalTitulos() const;
  QString TextoSelecionadoTitulos() const;

  qv::data::DataSet cdsTitulos;
  qv::data::DataSet cdsRetornoSemRegistro;
  qv::data::DataSet cdsConflitos;
  qv::data::DataSet cdsRelatorioNaoProcessado;
  // The option lists of the data page, the base module's.
  qv::data::DataSet cdsEspecieTitulo, cdsTipoOcorrencia, cdsTipoCobranca, cdsTipoMora, cdsTipoDesconto,
      cdsTipoCarteira, cdsTipoMulta;

  QCheckBox* FiltraClienteTitulo() const { return chkCliente_; }
  QLineEdit* CodigoClienteTitulo() const { return edtCodCliente_; }
  QLineEdit* NomeClienteTitulo() const { return edtNomeCliente_; }
  QCheckBox* FiltraVencimentoTitulo() const { return chkVencimentoTitulo_; }
  QDateEdit* InicioTitulo() const { return dtInicioTitulo_; }
  QDateEdit* FimTitulo() const { return dtFimTitulo_; }
  QDateEdit* InicioRetorno() const { return dtInicioRetorno_; }
  QDateEdit* FimRetorno() const { return dtFimRetorno_; }
  QCheckBox* FiltraArquivo() const { return chkArquivo_; }
  QLineEdit* DescricaoArquivo() const { return edtArquivo_; }
  QTableView* GradeTitulos() const { return grTitulos_; }
  QTableView* GradeRetornos() const { return grRetornos_; }
  QTableView* GradeConflitos() const { return grConflitos_; }

 private:
  void AtualizaTotais();
  void AtualizaTotaisTitulos();
  void SetQtdSelecionados(int n);
  void MostraModo(Modo m);
  void MontaPaginaDados();


  Modo modo_ = Modo::Boletos;
  int qtdSelecionados_ = 0;
  // The marked slips' codes, read or not.
  std::set<std::int64_t> marcados_;
  qv::data::Currency total_, selecionado_, totalTitulos_, selecionadoTitulos_;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QToolButton* btExcluir_ = nullptr;
  QWidget* tabTitulos_ = nullptr;
  QWidget* tabRetorno_ = nullptr;
  QLabel* lblTotalTitulos_ = nullptr;
  QLabel* lblSelecionadoTitulos_ = nullptr;
  QCheckBox* chkCliente_ = nullptr;
  QLineEdit* edtCodCliente_ = nullptr;
  QLineEdit* edtNomeCliente_ = nullptr;
  QCheckBox* chkVencimentoTitulo_ = nullptr;
  QDateEdit* dtInicioTitulo_ = nullptr;
  QDateEdit* dtFimTitulo_ = nullptr;
  QDateEdit* dtInicioRetorno_ = nullptr;
  QDateEdit* dtFimRetorno_ = nullptr;
  QCheckBox* chkArquivo_ = nullptr;
  QLineEdit* edtArquivo_ = nullptr;
  QTableView* grTitulos_ = nullptr;
  QTableView* grRetornos_ = nullptr;
  QTableView* grConflitos_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloTitulos_, modeloRetornos_, modeloConflitos_;
};

}  // namespace qv::finance::boletos
