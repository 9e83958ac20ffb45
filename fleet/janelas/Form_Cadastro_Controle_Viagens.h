#pragma once
// "Controle de Viagens": the trip register. The header with its sender, recipient and
// municipality look-ups; the vehicles (with the vehicle's usual driver and its linked vehicles),
// drivers, fuellings, tolls and goods in grids of their own, each with an edit group that holds one
// open line at a time; the totals; the checks before saving; and the save of the trip with every
// grid in one batch. From the search tab a trip is invoiced ("Faturar Controle de Viagens"), and
// several trips of one client through the invoicing window.

#include <memory>
#include <string>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "platform/data/Currency.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class DbCheckBox;
class DbEdit;
class DbNumberEdit;
class TButtonEdit;
}  // namespace qv::core::gui
namespace qv::cte {
struct TCTeEmMontagem;
}

namespace qv::frota {

class TForm_Cadastro_Controle_Viagens : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Controle_Viagens(QWidget* parent = nullptr);
  ~TForm_Cadastro_Controle_Viagens() override;

  // One item grid: its rows, its buttons and the group in which a line is typed.
  struct Grade {
    const char* classe = nullptr;
    qv::data::DataSet cds;
    std::unique_ptr<qv::core::gui::DataSetTableModel> modelo;
    QTableView* tabela = nullptr;
    QWidget* grupo = nullptr;
    QPushButton* adicionar = nullptr;
    QPushButton* alterar = nullptr;
    QPushButton* excluir = nullptr;
    QPushButton* gravar = nullptr;
    QPushButton* cancelar = nullptr;
    qv::core::gui::TButtonEdit* codigo = nullptr;
    bool Aberta() const;
  };

  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Editando() override;
  void Incluir() override;
  void Gravar() override;
  void CarregaPesquisa(qv::core::TClasseBase& objeto) override;
  void AposPesquisar() override;

  // "Salvar": the required fields, the vehicle and driver checks, then the save.
  void Salvar();

  // Header look-ups: by the typed code, or through the look-up window.
  void PesquisaRemetente(bool botao);
  void PesquisaDestinatario(bool botao);
  void PesquisaMunicipio(bool inicio, bool botao);

  // The grids' actions.
  void Adicionar(Grade& g);
  void Alterar(Grade& g);
  void Excluir(Grade& g);
  void Cancelar(Grade& g);
  void PesquisaVeiculo(bool botao);
  void GravarVeiculo();
  void PesquisaMotorista(bool botao);
  void GravarMotorista();
  void PesquisaAbastecimento(bool botao);
  void GravarAbastecimento();
  void PesquisaPedagio(bool botao);
  void GravarPedagio();
  void GravarMercadoria();
  // The documents covering the cargo, of one kind per trip: "Gravar" of a document grid.
  void GravarDocumento(Grade& g);
  // "Captura Xml" (one file) and "Adicionar Varios Xml's": NF-e lines, goods and, from the first
  // file, the sender and the recipient.
  void CapturaNFe(bool varios);

  // The totals.
  void CalculaAbastecimentos();
  void CalculaPedagios();
  void CalculaTotais();
  // The documents' value and weight, summed in four-decimal money; the weight becomes the trip's PESO.
  void CalculaDocumentos();

  // "Faturar Controle de Viagens" on the trip of the search list; "Faturar" on the invoicing window.
  void FaturarControleViagens();
  // "Gerar CTe": a new CT-e in its window, filled from the trip selected in the list.
  void GerarCTe();
  void AbreFaturamento();

  Grade gVeiculo, gMotorista, gAbastecimento, gPedagio, gMercadoria;
  // "Nota fiscal Eletronica", "Nota Fiscal", "Outros Documentos".
  Grade gNfe, gNf, gNfOutros;
  qv::data::DataSet cdsFatura;
  qv::data::DataSet cdsMunicipios, cdsClasseRisco, cdsGrupoEmbalagem, cdsUnidades, cdsUnidadesPeso;
  qv::data::DataSet cdsModelosNf, cdsTiposDocumento, cdsCfopSaida;

  QWidget* tsDados = nullptr;
  QWidget* tsVeiculos = nullptr;
  QWidget* tsMercadorias = nullptr;
  QWidget* tsAbastecimentos = nullptr;
  QWidget* tsFatura = nullptr;
  QWidget* tsDocumentos = nullptr;
  QTabWidget* pcDocumentos = nullptr;
  QWidget* tsObservacoes = nullptr;
  qv::core::gui::TButtonEdit* edtRemetente = nullptr;
  qv::core::gui::TButtonEdit* edtDestinatario = nullptr;
  qv::core::gui::TButtonEdit* edtMunIni = nullptr;
  qv::core::gui::TButtonEdit* edtMunFim = nullptr;
  QLineEdit* edtNomeMunIni = nullptr;
  QLineEdit* edtNomeMunFim = nullptr;
  QLineEdit* edtTotalAbastecimento = nullptr;
  QLineEdit* edtTotalPedagio = nullptr;
  QLineEdit* edtTotalItens = nullptr;
  qv::core::gui::DbNumberEdit* edtFrete = nullptr;
  QGroupBox* grpPerigoso = nullptr;
  qv::core::gui::DbCheckBox* chkPerigoso = nullptr;
  QWidget* grpOpcoes = nullptr;

 private:
  void MontaCabecalho();
  void MontaGrade(Grade& g, QWidget* pagina, const char* nome, std::vector<std::string> colunas, bool comAlterar);
  void MostraGrupo(Grade& g, bool aberto);
  void MontaOpcoes();
  void LimpaGrades();
  void PoeCampo(const char* campo, const qv::data::Variant& valor);
  // The person's municipality replaces a different one only when the user says so.
  // One end of the trip, its customer's fields and the municipality the customer's address gives it.
  struct TLadoViagem {
    std::string rotulo;  // as the field's messages name it
    QLineEdit* editor;
    const char *codigo, *codigoExterno, *nome, *municipio;
    QLineEdit* nomeMunicipio;
    qv::core::gui::TButtonEdit* editorMunicipio;
  };
  void PesquisaCliente(bool botao, const TLadoViagem& lado);
  void TrocaMunicipio(const qv::core::TClasseBase& pessoa, const char* campo, QLineEdit* nome,
                      qv::core::gui::TButtonEdit* editor);
  void MostraMunicipio(const char* campo, QLineEdit* nome, qv::core::gui::TButtonEdit* editor);
  bool ConfereVeiculosMotoristas();
  void AbreLinha(Grade& g);
  void MontaDocumentos();
  void MontaEditoresDocumento(Grade& g, QGridLayout* gg);
  // Drops any document line being inserted; refuses a second kind of document.
  void ConfereTipoDocumento(Grade& g);
  bool DocumentoAberto() const;

  qv::data::Currency totalAbastecimento_, totalPedagio_, totalItens_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloFatura_;
};

}  // namespace qv::frota
