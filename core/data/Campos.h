#pragma once
// TCampos: the descriptor of one mapped property (class, property, caption, table, column, type,
// size, flags, joins) together with its current and old value. TProperty: the per-class search
// count and key-generator text.

#include <cstdint>
#include <memory>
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
  TCampos();
  TCampos(const TCampos&) = default;
  TCampos& operator=(const TCampos&) = default;
  // A moved-from descriptor still reads as the one it was: only the values move.
  TCampos(TCampos&& o) noexcept;
  TCampos& operator=(TCampos&& o) noexcept;

  const std::string& NomeClasse() const { return d_->nomeClasse_; }
  const std::string& NomeCampo() const { return d_->nomeCampo_; }
  const std::string& Descricao() const { return d_->descricao_; }
  const std::string& NomeBancoDados() const { return d_->nomeBancoDados_; }
  TFieldType TipoCampo() const { return d_->tipoCampo_; }
  int Size() const { return d_->size_; }
  // The decimals a money value shows and is typed with; 0 for the default, the cent.
  int Decimais() const { return d_->decimais_; }
  bool requerido() const { return d_->requerido_; }
  bool key() const { return d_->key_; }
  const std::string& Tabela() const { return d_->tabela_; }
  const std::string& CampoForenkey() const { return d_->campoForenkey_; }
  const std::string& CampoLigacao() const { return d_->campoLigacao_; }
  const Variant& ValorCampoLigacao() const { return valorCampoLigacao_; }
  TTipoEspecial FormatacaoEspecial() const { return d_->formatacaoEspecial_; }
  const std::string& TabelaLigacaoSecundario() const { return d_->tabelaLigacaoSecundario_; }
  const std::string& ForenkeyLigacaoSecundaria() const { return d_->forenkeyLigacaoSecundaria_; }
  const std::string& ColunaLigacaoSecundario() const { return d_->colunaLigacaoSecundario_; }
  bool EForeignKey() const { return d_->eForeignKey_; }
  // The column holds a secret (a password, a hash, a token, a certificate password): a statement
  // that names it is never logged and goes to the server flagged `sigilo`.
  bool Sigiloso() const { return d_->sigiloso_; }
  const Variant& Valor() const { return valor_; }
  const Variant& ValorOld() const { return valorOld_; }
  bool Alterado() const { return alterado_; }

  void SetNomeClasse(std::string v) { Proprio().nomeClasse_ = std::move(v); }
  void SetNomeCampo(std::string v) { Proprio().nomeCampo_ = std::move(v); }
  void SetDescricao(std::string v) { Proprio().descricao_ = std::move(v); }
  void SetNomeBancoDados(std::string v) { Proprio().nomeBancoDados_ = std::move(v); }
  void SetTipoCampo(TFieldType v) { Proprio().tipoCampo_ = v; }
  void SetSize(int v) { Proprio().size_ = v; }
  void SetDecimais(int v) { Proprio().decimais_ = v; }
  void Setrequerido(bool v) { Proprio().requerido_ = v; }
  void Setkey(bool v) { Proprio().key_ = v; }
  void SetTabela(std::string v) { Proprio().tabela_ = std::move(v); }
  void SetCampoForenkey(std::string v) { Proprio().campoForenkey_ = std::move(v); }
  void SetCampoLigacao(std::string v) { Proprio().campoLigacao_ = std::move(v); }
  void SetValorCampoLigacao(Variant v) { valorCampoLigacao_ = std::move(v); }
  void SetFormatacaoEspecial(TTipoEspecial v) { Proprio().formatacaoEspecial_ = v; }
  void SetTabelaLigacaoSecundario(std::string v) { Proprio().tabelaLigacaoSecundario_ = std::move(v); }
  void SetForenkeyLigacaoSecundaria(std::string v) { Proprio().forenkeyLigacaoSecundaria_ = std::move(v); }
  void SetColunaLigacaoSecundario(std::string v) { Proprio().colunaLigacaoSecundario_ = std::move(v); }
  void SetEForeignKey(bool v) { Proprio().eForeignKey_ = v; }
  void SetSigiloso(bool v) { Proprio().sigiloso_ = v; }
  // A value given drops the key reserved for the field.
  void SetValor(Variant v) {
    valor_ = std::move(v);
    chaveReservada_ = 0;
    chaveDoBanco_ = false;
  }
  // The handle of a key the server draws for this field within the batch that writes it
  // (IGatewaySQL::ReservaChave); 0 for none. Its value comes back once the batch is committed.
  std::uint64_t ChaveReservada() const { return chaveReservada_; }
  // `doBanco`: the key is the column's default, which the INSERT leaves to the database and answers
  // back (IGatewaySQL::ReservaChaveDoBanco), not a key bound into it.
  void SetChaveReservada(std::uint64_t chave, bool doBanco = false) {
    chaveReservada_ = chave;
    chaveDoBanco_ = chave && doBanco;
  }
  bool ChaveDoBanco() const { return chaveReservada_ && chaveDoBanco_; }
  void SetValorOld(Variant v) { valorOld_ = std::move(v); }
  void SetAlterado(bool v) { alterado_ = v; }

  // Copies every attribute of another descriptor, values included.
  void ClonaTCampo(const TCampos& origem) { *this = origem; }

  // A display field read through a join, never written.
  bool Ligado(std::string_view tabelaPropria) const { return d_->tabela_ != tabelaPropria; }

 private:
  // The attributes that come from the mapping. Every object of a class starts with the mapping's
  // own, shared: a domain object (a note's item, a catalogue that holds the whole table) then
  // copies no text; a setter gives the descriptor its own copy first.
  struct Atributos {
    std::string nomeClasse_;
    std::string nomeCampo_;
    std::string descricao_;
    std::string nomeBancoDados_;
    TFieldType tipoCampo_ = ftUnknown;
    int size_ = 0;
    int decimais_ = 0;
    bool requerido_ = false;
    bool key_ = false;
    std::string tabela_;
    std::string campoForenkey_;
    std::string campoLigacao_;
    TTipoEspecial formatacaoEspecial_ = teNaoDefinido;
    std::string tabelaLigacaoSecundario_;
    std::string forenkeyLigacaoSecundaria_;
    std::string colunaLigacaoSecundario_;
    bool eForeignKey_ = false;
    bool sigiloso_ = false;
  };
  Atributos& Proprio();
  // Shared by every descriptor made empty.
  static const std::shared_ptr<Atributos>& Vazios();

  std::shared_ptr<Atributos> d_;
  Variant valorCampoLigacao_;
  Variant valor_ = Variant::Null();
  Variant valorOld_ = Variant::Null();
  bool alterado_ = false;
  std::uint64_t chaveReservada_ = 0;
  bool chaveDoBanco_ = false;
};

struct TProperty {
  int QtdeCamposFiltro = 2;
  std::string NomeGenerator;  // "select nextval('<sequence>')", or empty
};

}  // namespace qv::core
