#pragma once
// Whether a dataset still stands. A control or a grid is bound to a dataset its window owns, and the
// window's members go before its child widgets do: a control let go after its dataset (a window whose
// constructor threw, whose own destructor never ran) must not touch it. The datasets standing are kept
// by address; a control asks before it unbinds.

namespace qv::data {

class DataSet;
class DataSetObserver;

bool DataSetVivo(const DataSet* ds);
// Lets the observer go from the dataset if the dataset still stands: what a page or panel of a window
// calls as it goes, since the window's datasets may have gone before its child widgets.
void SoltaObservador(DataSet& ds, DataSetObserver& observador);

}  // namespace qv::data
