#pragma once
// TCampos: the descriptor of one mapped property (class, property, caption, table, column, type,
// size, flags, joins) together with its current and old value. TProperty: the per-class search
// count and key-generator text.

#include <string>
#include <string_view>

#include "core/base/Tipos.h"

namespace qv::core {

// A descriptor whose `Tabela` differs from the class's own table is a display field read through a
// LEFT OUTER JOIN: `Tabela`.`CampoLigacao` = own.`CampoForenkey`. With a second hop, the value is read
// from `TabelaLigacaoSecundario`, joined on `TabelaLigacaoSecundario`.`ColunaLigacaoSecundario` =
// `Tabela`.`ForenkeyLigacaoSecundaria`, and `NomeBancoDados` is a column of that second table.
class TCampos {
 public:
  TCampos() = default;

  const std::string& NomeClasse() const { return nomeClasse_; }
  const std::string& NomeCampo() const { return nomeCampo_; }
  const std::string& Descricao() const { return descricao_; }
  const std::string& NomeBancoDados() const { return nomeBancoDados_; }
  TFieldType TipoCampo() const { return tipoCampo_; }
  int Size() const { return size_; }
  bool requerido() const { return requerido_; }
  bool key() const { return key_; }
  const std::string& Tabela() const { return tabela_; }
  const std::string& CampoForenkey() const { return campoForenkey_; }
  const std::string& CampoLigacao() const { return campoLigacao_; }
  const Variant& ValorCampoLigacao() const { return valorCampoLigacao_; }
  TTipoEspecial FormatacaoEspecial() const { return formatacaoEspecial_; }
  const std::string& TabelaLigacaoSecundario() const { return tabelaLigacaoSecundario_; }
  const std::string& ForenkeyLigacaoSecundaria() const { return forenkeyLigacaoSecundaria_; }
  const std::string& ColunaLigacaoSecundario() const { return colunaLigacaoSecundario_; }
  bool EForeignKey() const { return eForeignKey_; }
  // The column holds a secret (a password, a hash, a token, a certificate password): a statement
  // that names it is never logged and goes to the server flagged `sigilo`.
  bool Sigiloso() const { return sigiloso_; }
  const Variant& Valor() const { return valor_; }
  const Variant& ValorOld() const { return valorOld_; }
  bool Alterado() const { return alterado_; }

  void SetNomeClasse(std::string v) { nomeClasse_ = std::move(v); }
  void SetNomeCampo(std::string v) { nomeCampo_ = std::move(v); }
  void SetDescricao(std::string v) { descricao_ = std::move(v); }
  void SetNomeBancoDados(std::string v) { nomeBancoDados_ = std::move(v); }
  void SetTipoCampo(TFieldType v) { tipoCampo_ = v; }
  void SetSize(int v) { size_ = v; }
  void Setrequerido(bool v) { requerido_ = v; }
  void Setkey(bool v) { key_ = v; }
  void SetTabela(std::string v) { tabela_ = std::move(v); }
  void SetCampoForenkey(std::string v) { campoForenkey_ = std::move(v); }
  void SetCampoLigacao(std::string v) { campoLigacao_ = std::move(v); }
  void SetValorCampoLigacao(Variant v) { valorCampoLigacao_ = std::move(v); }
  void SetFormatacaoEspecial(TTipoEspecial v) { formatacaoEspecial_ = v; }
  void SetTabelaLigacaoSecundario(std::string v) { tabelaLigacaoSecundario_ = std::move(v); }
  void SetForenkeyLigacaoSecundaria(std::string v) { forenkeyLigacaoSecundaria_ = std::move(v); }
  void SetColunaLigacaoSecundario(std::string v) { colunaLigacaoSecundario_ = std::move(v); }
  void SetEForeignKey(bool v) { eForeignKey_ = v; }
  void SetSigiloso(bool v) { sigiloso_ = v; }
  void SetValor(Variant v) { valor_ = std::move(v); }
  void SetValorOld(Variant v) { valorOld_ = std::move(v); }
  void SetAlterado(bool v) { alterado_ = v; }

  // Copies every attribute of another descriptor, values included.
  void ClonaTCampo(const TCampos& origem) { *this = origem; }

  // A display field read through a join, never written.
  bool Ligado(std::string_view tabelaPropria) const { return tabela_ != tabelaPropria; }

 private:
  std::string nomeClasse_;
  std::string nomeCampo_;
  std::string descricao_;
  std::string nomeBancoDados_;
  TFieldType tipoCampo_ = ftUnknown;
  int size_ = 0;
  bool requerido_ = false;
  bool key_ = false;
  std::string tabela_;
  std::string campoForenkey_;
  std::string campoLigacao_;
  Variant valorCampoLigacao_;
  TTipoEspecial formatacaoEspecial_ = teNaoDefinido;
  std::string tabelaLigacaoSecundario_;
  std::string forenkeyLigacaoSecundaria_;
  std::string colunaLigacaoSecundario_;
  bool eForeignKey_ = false;
  bool sigiloso_ = false;
  Variant valor_ = Variant::Null();
  Variant valorOld_ = Variant::Null();
  bool alterado_ = false;
};

// What a class's register window offers as quick filters, and the SQL that draws its next key.
struct TProperty {
  int QtdeCamposFiltro = 2;
  std::string NomeGenerator;  // "select nextval('<sequence>')", or empty
};

}  // namespace qv::core
