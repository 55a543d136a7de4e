"""MervaneTabs for PyQt6: the tab strip's widgets, in the module mervane.tabs."""
