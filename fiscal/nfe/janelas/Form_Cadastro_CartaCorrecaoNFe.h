#pragma once
// TForm_Cadastro_CartaCorrecaoNFe: "Cadastro de Carta de Correção NFe", the correction letters of
// one NF-e. They form a chain: at most 20, numbered in order; a new one only after the last was
// sent; only the last unsent letter may be changed or deleted; a linked letter is printable only.

#include "core/forms/Form_heranca_cadastro_Ribbon.h"

#include <cstdint>
#include <string>

namespace qv::ui {
class RibbonGroup;
}

namespace qv::nfe {

class TForm_Cadastro_CartaCorrecaoNFe : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
  Q_PROPERTY(qlonglong CodigoNFe MEMBER CodigoNFe)
  Q_PROPERTY(QString ChaveAcessoNFe READ Chave WRITE SetChave)

 public:
  explicit TForm_Cadastro_CartaCorrecaoNFe(QWidget* parent = nullptr);

  qlonglong CodigoNFe = 0;
  std::string ChaveAcessoNFe;
  QString Chave() const { return QString::fromStdString(ChaveAcessoNFe); }
  void SetChave(const QString& c) { ChaveAcessoNFe = c.toStdString(); }

  void Novo() override;
  bool AntesDeEditar() override;
  bool Excluir() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;
  bool AntesDePesquisar() override;
  void AposPesquisar() override;
  void ExibeAbaPesquisa(bool pExibe) override;

  void EnviarCCe();
  void ImprimirCCe();
  bool OpcoesHabilitadas() const;

 protected:
  void FormShow() override;

 private:
  bool ConfereTexto();
  bool LinhaVinculada();
  qv::ui::RibbonGroup* opcoes_ = nullptr;
};

}  // namespace qv::nfe
