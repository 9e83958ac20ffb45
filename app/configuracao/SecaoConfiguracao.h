#pragma once
// TSecaoConfiguracao: the shared base of the configuration sections. A section is a flat list of
// typed fields, each with its stored key and default; the section classes are tables of fields
// (SecoesConfiguracao.h) with named accessors generated from the same table.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv::app {

// Int, Real, Bool and Txt as their names say; Seg is a secret text (encrypted in the stored
// form); Zip a text kept as its compressed Base64 form.
enum class TipoCampoSecao { Int, Real, Bool, Txt, Seg, Zip };

using ValorCampo = std::variant<std::int64_t, double, bool, std::string>;

struct CampoSecao {
  std::string chave;
  TipoCampoSecao tipo;
  ValorCampo padrao;
};

struct DefinicaoSecao {
  std::string classe;
  std::vector<CampoSecao> campos;
  // Index of the field whose key equals `chave` ignoring letter case; -1 when none.
  int Indice(std::string_view chave) const;
};

class TSecaoConfiguracao {
 public:
  virtual ~TSecaoConfiguracao() = default;
  virtual std::unique_ptr<TSecaoConfiguracao> Clona() const = 0;

  const DefinicaoSecao& Definicao() const { return *def_; }
  int QtdeCampos() const { return static_cast<int>(valores_.size()); }
  const ValorCampo& Valor(int i) const { return valores_.at(static_cast<std::size_t>(i)); }
  // The value as the stored form writes it: integers in decimal, reals with "." and no more digits
  // than needed, Booleans "True"/"False", texts as they are.
  std::string Texto(int i) const;
  // Sets a field from a stored text: an integer or real that does not convert becomes 0, a Boolean
  // is true only for "True" (any case).
  void SetTexto(int i, std::string_view texto);
  // Empty text, zero or false.
  void Limpa(int i);

  // The stored form: one flat JSON object, every value as a JSON string, secrets encrypted,
  // characters outside printable ASCII escaped.
  std::string MontaJson() const;
  // Sets the fields named by the members of a JSON object text; other fields keep their values.
  // False (with the reason in `erro`) when the text is not a JSON object or a secret cannot be read.
  bool CarregaJson(std::string_view texto, std::string& erro);
  // A secret was read in its old clear form: the next save stores it encrypted.
  bool SegredoEmClaro() const { return segredoEmClaro_; }
  void LimpaSegredoEmClaro() { segredoEmClaro_ = false; }

 protected:
  explicit TSecaoConfiguracao(const DefinicaoSecao& def);

  std::int64_t LeInt(int i) const;
  double LeReal(int i) const;
  bool LeBool(int i) const;
  const std::string& LeTxt(int i) const;
  const std::string& LeSeg(int i) const { return LeTxt(i); }
  const std::string& LeZip(int i) const { return LeTxt(i); }
  void GravaInt(int i, std::int64_t v) { valores_.at(static_cast<std::size_t>(i)) = v; }
  void GravaReal(int i, double v) { valores_.at(static_cast<std::size_t>(i)) = v; }
  void GravaBool(int i, bool v) { valores_.at(static_cast<std::size_t>(i)) = v; }
  void GravaTxt(int i, std::string v) { valores_.at(static_cast<std::size_t>(i)) = std::move(v); }
  void GravaSeg(int i, std::string v) { GravaTxt(i, std::move(v)); }
  void GravaZip(int i, std::string v) { GravaTxt(i, std::move(v)); }

 private:
  const DefinicaoSecao* def_;
  std::vector<ValorCampo> valores_;
  bool segredoEmClaro_ = false;
};

// A default of any type, normalised to the field's type when the section is built.
inline ValorCampo PadraoCampo(int v) { return std::int64_t{v}; }
inline ValorCampo PadraoCampo(double v) { return v; }
inline ValorCampo PadraoCampo(bool v) { return v; }
inline ValorCampo PadraoCampo(const char* v) { return std::string(v); }

}  // namespace qv::app

// ---- the generators of the section classes ------------------------------------------------
// A section is declared by a list macro whose entries are C(Type, field, default).

#define QV_SECAO_TIPO_Int std::int64_t
#define QV_SECAO_TIPO_Real double
#define QV_SECAO_TIPO_Bool bool
#define QV_SECAO_TIPO_Txt std::string
#define QV_SECAO_TIPO_Seg std::string
#define QV_SECAO_TIPO_Zip std::string
#define QV_SECAO_RETORNO_Int std::int64_t
#define QV_SECAO_RETORNO_Real double
#define QV_SECAO_RETORNO_Bool bool
#define QV_SECAO_RETORNO_Txt const std::string&
#define QV_SECAO_RETORNO_Seg const std::string&
#define QV_SECAO_RETORNO_Zip const std::string&

#define QV_SECAO_INDICE(tipo, nome, padrao) k_##nome,
#define QV_SECAO_ACESSOR(tipo, nome, padrao)                                          \
  QV_SECAO_RETORNO_##tipo nome() const { return Le##tipo(k_##nome); }                 \
  void Set##nome(QV_SECAO_TIPO_##tipo v) { Grava##tipo(k_##nome, std::move(v)); }
#define QV_SECAO_CAMPO(tipo, nome, padrao) {#nome, ::qv::app::TipoCampoSecao::tipo, ::qv::app::PadraoCampo(padrao)},

#define QV_SECAO_CLASSE(Classe, LISTA)                                                             \
  class Classe : public ::qv::app::TSecaoConfiguracao {                                            \
   public:                                                                                         \
    enum Campo : int { LISTA(QV_SECAO_INDICE) kQtdeCampos };                                       \
    Classe();                                                                                      \
    static const ::qv::app::DefinicaoSecao& Tabela();                                              \
    std::unique_ptr<::qv::app::TSecaoConfiguracao> Clona() const override {                        \
      return std::make_unique<Classe>(*this);                                                      \
    }                                                                                              \
    LISTA(QV_SECAO_ACESSOR)                                                                        \
  };

#define QV_SECAO_TABELA(Classe, LISTA)                                                             \
  const ::qv::app::DefinicaoSecao& Classe::Tabela() {                                              \
    static const ::qv::app::DefinicaoSecao d{#Classe, {LISTA(QV_SECAO_CAMPO)}};                     \
    return d;                                                                                      \
  }
