#pragma once
// "Carta de Correção": the correction letters of one CT-e (and, in its CT-e OS form, of one CT-e
// OS). A letter lists its corrections, each naming a group and a field of the document's XML
// layout (chosen from the lists of what may be corrected), the new value and, for a repeated group,
// the item's number; it is then registered with the tax authority as a correction event, printed,
// mailed and its status queried.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/Form_heranca_cadastro_Ribbon_mestredetalhe.h"

class QToolButton;
class QWidget;

namespace qv::core::gui {
class DbEdit;
class DbLookupCombo;
}  // namespace qv::core::gui
namespace qv::ui {
class RibbonGroup;
}
namespace qv::core {
class TClasseBase;
}

namespace qv::cte {

// A group of the layout that a letter may correct, with its fields (tag, description).
struct GrupoCorrecao {
  const char* tag;
  const char* descricao;
  std::vector<std::pair<const char*, const char*>> campos;
};
// The CT-e's correctable groups, in the order the lists offer them.
const std::vector<GrupoCorrecao>& GruposCorrecaoCTe();
// The CT-e OS's (fewer: it has no cargo, documents or other parties).
const std::vector<GrupoCorrecao>& GruposCorrecaoCTeOS();

// What tells the CT-e letters' editor from the CT-e OS's: names, classes, the document's link
// field and how the refusals name the document.
struct EspecieCartaCorrecao {
  const char* objeto;
  const char* titulo;
  const char* classe;
  const char* classeItem;
  const char* campoDocumento;
  const char* campoChave;
  const char* legendaChave;
  const char* legendaData;
  const char* documento;
  const std::vector<GrupoCorrecao>& (*grupos)();
};

class TForm_Cadastro_Cc_Cte : public qv::core::forms::TForm_heranca_cadastro_Ribbon_mestredetalhe {
  Q_OBJECT
  Q_PROPERTY(qlonglong codCte MEMBER codCte)

 public:
  explicit TForm_Cadastro_Cc_Cte(QWidget* parent = nullptr);
  ~TForm_Cadastro_Cc_Cte() override;

  // The document whose letters are kept; set before the editor is shown.
  qlonglong codCte = 0;

  void Inserindo() override;
  bool AntesDePesquisar() override;
  bool Excluir() override;
  void editandoItem() override;
  void confirmaItem() override;
  void cxPageControl1Change() override;

  // The pick lists: every CFOP of the register, the groups and the fields of the chosen group.
  void SetaValoresCDSTemporarios();
  // The fields of `grupo` become the field list.
  void FiltraCampos(const std::string& grupo);
  // The value is picked from the CFOP list for a CFOP field, typed for any other.
  void MostraEditorValor();

  // The commands on the selected letter.
  void EnvioSimplificado();
  void Imprimir();
  void EnviarEmail();
  void VerificarServico();

  qv::data::DataSet cdsGrupos, cdsCampos, cdsCfop;
  QWidget* EditorValor() const;
  QWidget* ListaCfop() const;
  qv::ui::RibbonGroup* BarraOpcoes() const { return opcoes_; }

 protected:
  TForm_Cadastro_Cc_Cte(const EspecieCartaCorrecao& especie, QWidget* parent);
  void FormShow() override;
  // The driver's steps on the selected letter, read afresh; the CT-e OS form goes through its own driver.
  virtual std::unique_ptr<qv::core::TClasseBase> LeCarta() const;
  virtual void Registra(qv::core::TClasseBase& carta);
  virtual void ImprimeCarta(qv::core::TClasseBase& carta);
  virtual void EnviaCarta(qv::core::TClasseBase& carta);
  virtual void ConsultaCarta(qv::core::TClasseBase& carta, int sequencia);
  virtual int UltimaSequencia() const;
  // The selected letter's key; raises when no letter is selected.
  std::string CodigoCarta() const;

 private:
  // The selected letter's status; -1 with no row.
  int StatusLinha() const;
  const EspecieCartaCorrecao& especie_;

  qv::core::gui::DbLookupCombo* grupo_ = nullptr;
  qv::core::gui::DbLookupCombo* campo_ = nullptr;
  qv::core::gui::DbLookupCombo* cfop_ = nullptr;
  qv::core::gui::DbEdit* valor_ = nullptr;
  qv::ui::RibbonGroup* opcoes_ = nullptr;
};

// "Carta de Correção CT-e OS": the same editor over the letters of one CT-e OS.
class TForm_Cadastro_Cc_CteOs : public TForm_Cadastro_Cc_Cte {
  Q_OBJECT
  Q_PROPERTY(qlonglong codCteOs MEMBER codCte)

 public:
  explicit TForm_Cadastro_Cc_CteOs(QWidget* parent = nullptr);

 protected:
  std::unique_ptr<qv::core::TClasseBase> LeCarta() const override;
  void Registra(qv::core::TClasseBase& carta) override;
  void ImprimeCarta(qv::core::TClasseBase& carta) override;
  void EnviaCarta(qv::core::TClasseBase& carta) override;
  void ConsultaCarta(qv::core::TClasseBase& carta, int sequencia) override;
  int UltimaSequencia() const override;
};

}  // namespace qv::cte
