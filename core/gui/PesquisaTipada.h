#pragma once
// TPesquisaFields<T> and TPesquisaTipada<T>: a code editor bound to a few fields of a dataset. The
// typed code (the record's external code) is read from the server, or looked up in a given
// dataset; the button, or a code below 1, opens the generic search window over T. The chosen
// record's properties go into the bound fields; nothing found, or the search cancelled, clears
// them all, so no field is left pointing at the previous record. T is a record class, or the role of
// an upper room's class (core/data/ClasseDeCima.h), whose objects the role makes.

#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Tipos.h"
#include "core/data/ClasseBase.h"
#include "core/data/ClasseDeCima.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"
#include "platform/data/Variant.h"

namespace qv::core::gui {

// An object of T: a record class's own, or the one an upper room installed for a role.
template <class T>
std::unique_ptr<TClasseBase> NovoDaPesquisa() {
  if constexpr (std::is_base_of_v<TClasseBase, T>) return std::make_unique<T>();
  else return TClasseDeCima<T>::Cria();
}

template <class T>
class TPesquisaTipada {
 public:
  TPesquisaTipada() : FData(NovoDaPesquisa<T>()) {}

  TPesquisaTipada& AddFiltro(std::string_view prop, TComparacao tipo, bool fixo, Variant valor, Variant valorFinal = {}) {
    FData->SetFiltro(prop, tipo, std::move(valor), std::move(valorFinal), fixo);
    return *this;
  }
  TPesquisaTipada& AddCds(qv::data::DataSet* cds) {
    FCds = cds;
    return *this;
  }

  // Never nullptr: a blank object when nothing was found or chosen.
  std::unique_ptr<TClasseBase> PesquisaClass(const Variant& codigo, bool botao, const std::string& mensagem) {
    std::unique_ptr<TClasseBase> resultado;
    try {
      auto objeto = NovoComFiltros();
      const auto numero = codigo.IsEmptyOrNull() ? 0 : qv::data::ParseInteiro(codigo.AsString()).value_or(0);
      if (FCds) {
        if (botao) {
          resultado = Pesquisa(FCds, std::move(objeto));
        } else if (numero < 1) {
          resultado = Pesquisa(nullptr, std::move(objeto));
        } else if (FCds->Locate(FCds->Fields(0).FieldName(), {Variant(numero)})) {
          for (int i = 0; i < FCds->FieldCount(); ++i)
            if (objeto->CampoExiste(FCds->Fields(i).FieldName()))
              objeto->SetCampo(FCds->Fields(i).FieldName(), FCds->Fields(i).Value());
          resultado = std::move(objeto);
        }
      } else if (botao || numero < 1) {
        resultado = Pesquisa(nullptr, std::move(objeto));
      } else {
        objeto->SetFiltro("CODIGOEXTERNO", tcIgual, Variant(numero), {}, true);
        objeto->Read();
        if (objeto->GetCampo("CODIGO").TryInt64().value_or(0) > 0) {
          resultado = std::move(objeto);
        } else if (auto t = TrimTexto(mensagem); !t.empty()) {
          API::TelaEspera(false);
          API::Mensagem(t, TMensagem::TmAdvertencia);
        }
      }
    } catch (const std::exception&) {
      resultado.reset();
    }
    return resultado ? std::move(resultado) : NovoDaPesquisa<T>();
  }

  TRespostaForm FStatuPesquisa = rfNenhuma;
  // What the look-up lists, when its filters narrow it (TForm_Pesquisa_v2::SetDescricao).
  std::string FDescricao;

 private:
  std::unique_ptr<TClasseBase> NovoComFiltros() {
    auto objeto = NovoDaPesquisa<T>();
    for (int i = 0; i < FData->GetFiltrosCount(); ++i) {
      const TFiltro* f = FData->GetPesquisa(i);
      objeto->SetFiltro(f->propriedade(), f->Comparacao(), f->Valor(), f->ValorFinal(), true);
    }
    return objeto;
  }
  std::unique_ptr<TClasseBase> Pesquisa(const qv::data::DataSet* cds, std::unique_ptr<TClasseBase> objeto) {
    auto escolhido = TPesquisa::PesquisaClasse(std::move(objeto), cds, FDescricao);
    FStatuPesquisa = escolhido ? rfConfirma : rfCancelar;
    return escolhido;
  }
  static std::string TrimTexto(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
  }

  std::unique_ptr<TClasseBase> FData;
  qv::data::DataSet* FCds = nullptr;
};

template <class T>
class TPesquisaFields {
 public:
  TPesquisaFields& AddFiltro(std::string_view prop, TComparacao tipo, bool fixo, Variant valor, Variant valorFinal = {}) {
    FPesquisa.AddFiltro(prop, tipo, fixo, std::move(valor), std::move(valorFinal));
    return *this;
  }
  TPesquisaFields& AddCds(qv::data::DataSet* cds) {
    FPesquisa.AddCds(cds);
    return *this;
  }
  // A property registered twice is a programming error.
  TPesquisaFields& AddField(const std::string& propriedade, qv::data::DataSet& ds, const std::string& campo) {
    if (!FMap.emplace(propriedade, std::make_pair(&ds, campo)).second)
      throw std::logic_error("propriedade registrada duas vezes: " + propriedade);
    return *this;
  }
  TPesquisaFields& AddMensagem(std::string texto) {
    FMensagem = std::move(texto);
    return *this;
  }

  // `codigo` is the editor's text; `botao` whether its button was pressed.
  void Busca(const Variant& codigo, bool botao) {
    if (!botao && (codigo.IsEmptyOrNull() || TrimVazio(codigo.AsString()))) {
      LimpaFields();
      return;
    }
    EsperaAberta espera("Pesquisando...");
    auto objeto = FPesquisa.PesquisaClass(codigo, botao, FMensagem);
    PreencheFields(botao, objeto.get());
  }

  TRespostaForm Status() const { return FPesquisa.FStatuPesquisa; }

 private:
  static bool TrimVazio(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
  static qv::data::Field& EmEdicao(const std::pair<qv::data::DataSet*, std::string>& destino) {
    if (destino.first->State() == qv::data::DataSetState::dsBrowse) destino.first->Edit();
    return destino.first->FieldByName(destino.second);
  }
  void LimpaFields() {
    for (auto& [prop, destino] : FMap) EmEdicao(destino).Clear();
  }
  void PreencheFields(bool botao, TClasseBase* objeto) {
    const auto status = FPesquisa.FStatuPesquisa;
    if (status == rfCancelar || (status == rfExcluir && !botao) || !objeto) return LimpaFields();
    if (status == rfExcluir) return;
    for (auto& [prop, destino] : FMap) {
      auto& campo = EmEdicao(destino);
      const Variant valor = objeto->CampoExiste(prop) ? objeto->GetCampo(prop) : Variant();
      if (valor.IsEmptyOrNull()) campo.Clear();
      else campo.SetValue(valor);
    }
  }

  TPesquisaTipada<T> FPesquisa;
  std::map<std::string, std::pair<qv::data::DataSet*, std::string>> FMap;
  std::string FMensagem;
};

}  // namespace qv::core::gui
